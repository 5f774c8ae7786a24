/*
 * Checks that named requests given to the static eng::Host reach the installed backend in order
 * and with the right time. The backend is shared by the whole process, so the fixture calls
 * setBackend(nullptr) around each test to bring the recording one back. A test moves time on with
 * Host::update() or a clock function, sends its requests, and then reads them from the recorder or
 * from a backend of its own.
 */
#include "engine/host/host.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/host/recording_host.h"

namespace {

using Call = eng::RecordingHost::Call;

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Host::setBackend(nullptr); }
    void TearDown() override { eng::Host::setBackend(nullptr); }
    // Dereferences without a check, so call it only while the recording backend is installed: with
    // another backend recording() returns null.
    eng::RecordingHost& rec() { return *eng::Host::recording(); }
};

TEST_F(HostTest, RequestsAreRecordedOnTheSimulationClock) {
    struct Step {
        int frames;  // 1/60 s steps before the request
        const char* name;
    };
    const Step steps[] = {
        {0, "showFullAd"}, {30, "showExitDialog"}, {0, "showExitDialog"}, {90, "OpenKeyBackDialog"}};
    for (const auto& s : steps) {
        // Thirty steps make 0.5 s and the next 90 bring the clock to 2.0 s. Adding up float steps
        // leaves a rounding error, which the 1e-5 tolerance below absorbs.
        for (int i = 0; i < s.frames; ++i) eng::Host::update(1.0f / 60);
        eng::Host::request(s.name);
    }
    const auto& calls = rec().calls();
    ASSERT_EQ(calls.size(), 4u);
    const Call expected[] = {
        {0, "showFullAd"}, {0.5, "showExitDialog"}, {0.5, "showExitDialog"}, {2.0, "OpenKeyBackDialog"}};
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].name, expected[i].name) << i;
        EXPECT_NEAR(calls[i].t, expected[i].t, 1e-5) << i;
    }
    EXPECT_EQ(rec().count("showExitDialog"), 2u);
    EXPECT_EQ(rec().count("showFullAd"), 1u);
}

TEST_F(HostTest, AnyNamedRequestGoesToTheBackendAndAnEmptyOneIsLogged) {
    struct Case {
        const char* name;
        bool forwarded;
    };
    // The engine knows no names: what they mean is between the game and its host.
    const Case cases[] = {{"", false},
                          {"showfullad", true},
                          {"showFullAd ", true},
                          {"exit", true},
                          {"OpenKeyBackDialog()", true}};
    for (const auto& c : cases) {
        // The recorder keeps its calls from case to case, so it is emptied for the counts to cover
        // this name alone.
        rec().clear();
        eng::LogCapture logs;
        eng::Host::request(c.name);
        EXPECT_EQ(rec().count(c.name), c.forwarded ? 1u : 0u) << '"' << c.name << '"';
        EXPECT_EQ(rec().calls().size(), c.forwarded ? 1u : 0u) << '"' << c.name << '"';
        EXPECT_EQ(logs.lines().size(), c.forwarded ? 0u : 1u) << '"' << c.name << '"';
    }
}

TEST_F(HostTest, AnInstalledBackendReceivesTheCalls) {
    struct Counting : eng::HostBackend {
        std::vector<std::string>* seen;
        explicit Counting(std::vector<std::string>* s) : seen(s) {}
        void call(const std::string& name) override { seen->push_back(name); }
    };
    std::vector<std::string> seen;
    // Ownership of the backend passes to the host, so the names go through a pointer into a vector
    // that the test can still read.
    eng::Host::setBackend(std::make_unique<Counting>(&seen));
    EXPECT_EQ(eng::Host::recording(), nullptr);
    eng::Host::request("showFullAd");
    eng::Host::request("");
    eng::Host::request("nope");
    eng::Host::update(1);  // the default update does nothing
    EXPECT_EQ(seen, (std::vector<std::string>{"showFullAd", "nope"}));
}

TEST_F(HostTest, AClockFunctionStampsTheCalls) {
    double t = 3.25;
    // The lambda captures t by reference, so assigning t moves the clock with no call to update().
    rec().setClock([&] { return t; });
    eng::Host::request("showFullAd");
    t = 4;
    eng::Host::request("showExitDialog");
    EXPECT_EQ(rec().calls(), (std::vector<Call>{{3.25, "showFullAd"}, {4, "showExitDialog"}}));
    rec().clear();
    EXPECT_TRUE(rec().calls().empty());
}

}  // namespace
