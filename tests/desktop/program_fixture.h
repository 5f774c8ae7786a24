// The crustling program run as a child process, headless unless asked
// otherwise, each test in its own temporary folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string output;
};

class ProgramTest : public testing::Test {
  protected:
    fs::path dir;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("crustling_program_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    void write(const std::string& name, const std::string& text) const { std::ofstream(path(name)) << text; }

    std::string read(const std::string& name) const {
        std::ifstream in(path(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Runs the program headless with its own data folder and the build's art.
    // `env` is put before the command ("NAME=VALUE ...").
    Outcome run(const std::string& args, const std::string& dataDir, const std::string& env = {}) const {
        return runWith(env, "--data-dir '" + path(dataDir) + "' " + args);
    }
    // `env` (NAME=value ...) in front of the program; the machine's data-folder
    // variables left out, and no data folder of its own. `assets` is the art set.
    Outcome runWith(const std::string& env, const std::string& args,
                    const std::string& assets = CRUSTLING_ASSETS_DIR) const {
        return runCommand(env, "--headless --assets '" + assets + "' " + args);
    }
    // The program as it is, in a window unless `args` say --headless, stdout and stderr together,
    // in English unless `env` names a language.
    Outcome runCommand(const std::string& env, const std::string& args) const {
        std::string cmd =
            "env -u CRUSTLING_DATA_DIR -u XDG_DATA_HOME -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + env +
            " '" + CRUSTLING_PROGRAM + "' " + args + " 2>&1";
        Outcome r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
        int status = ::pclose(p);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
};

// Title, play, level 1, the settings button, its level button: "Back to the
// levels?" opens at 8.05 s.
inline const std::string kToBackToLevelsQuestion =
    "1 down 512 300\n1.05 up 512 300\n4.5 down 250 240\n4.55 up 250 240\n"
    "6 down 40 722\n6.05 up 40 722\n8 down 128 722\n8.05 up 128 722\n";

// The part of a dump between two top-level keys.
inline std::string section(const std::string& dump, const std::string& key, const std::string& nextKey) {
    size_t a = dump.find("\n  \"" + key + "\":"), b = dump.find("\n  \"" + nextKey + "\":");
    if (a == std::string::npos || b == std::string::npos || b < a) return {};
    return dump.substr(a, b - a);
}
