// One run of the game, whatever drives it: the window's loop or a headless
// replay. It owns the clock of the run (ticks of 1/60 s from launch), routes
// input to the game or to an open host dialog, pauses the game while a
// dialog is open, records input, and writes screenshots and state dumps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop_host.h"
#include "desktop/host_dialog.h"
#include "desktop/json.h"
#include "desktop/recorder.h"
#include "desktop/script.h"
#include "desktop/state_dump.h"
#include "engine/director/application.h"
#include "engine/scene/frame_signature.h"
#include "engine/sound/sound_length.h"

namespace desk {

struct SessionSetup {
    eng::Application* app = nullptr;
    std::function<void()> openLevelSelect;
    std::function<Json()> state;  // the game's values; null: an empty object
    uint32_t seed = 0;
    // Sound through the recording backend on the run's clock (headless runs
    // and tests); otherwise the program installs the real backend itself.
    bool recordSound = true;
    // How long each file plays, for the recording backend's "end" events
    // (empty: sounds play until stopped).
    eng::SoundLengthProbe soundLengths;
    std::string recordFile;  // empty: no recording
    // The child lock: the back key's "Leave the game?" is not asked, and
    // the window loop ignores requests to close.
    bool childLock = false;
};

class Session {
  public:
    // Headless sound events kept for the dump, the most recent ones: twenty
    // times a whole play-through's (about 500); older ones are counted.
    static constexpr size_t kSoundEventsKept = 10000;

    explicit Session(SessionSetup setup);
    // Puts the engine's singletons back as they were (director, sound, host).
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Calls the application's first two hooks. False if launching failed.
    bool launch();

    int64_t tick() const { return tick_; }
    double now() const { return double(tick_) / 60.0; }

    // Input at the current tick: touches in design units, the back key,
    // background and foreground (isGameInput); the rest are the caller's.
    void input(const StepEvent& e);
    // Runs one tick: a simulation step unless a dialog is open.
    void advance();

    // Draws the frame as shown: the scene (or the fade) and the dialog on top.
    void drawFrame();
    // The same, but only the pixels under `damage` (design units); the rest
    // of the framebuffer keeps the frame drawn before.
    void drawFrame(const eng::Rect& damage);
    // The same under each of the rectangles, one pass each.
    void drawFrame(const std::vector<eng::Rect>& damage);
    // Records what drawFrame() would draw now, without drawing it.
    void recordFrame(eng::FrameSignature& signature);
    // Seconds until the game could change what is shown without new input;
    // infinity while a dialog holds it paused.
    double secondsUntilChange() const;
    // Draws and writes the frame as a PNG. False and a log line on failure.
    bool saveShot(const std::string& path);
    // What a dump holds now: the scene, the game's values, the settings, the
    // host's calls and the recorded sound.
    DumpInputs dumpInputs() const;
    // Writes the dump to the file as it is made.
    bool saveDump(const std::string& path) const;

    void requestQuit() { quit_ = true; }
    // Quit asked for by the dialog, the view or requestQuit().
    bool quitRequested() const;
    // Writes the recording (with its final quit line) if there is one.
    void finish();

    HostDialog& dialog() { return dialog_; }
    bool inBackground() const { return background_; }
    bool childLock() const { return setup_.childLock; }
    const DesktopHost& host() const { return *host_; }

  private:
    enum class Owner { None, Game, Dialog };
    void touch(const StepEvent& e);
    void answered(HostDialog::Answer a);
    void openDialog(HostDialog::Kind kind);

    SessionSetup setup_;
    int64_t tick_ = 0;
    HostDialog dialog_;
    DesktopHost* host_ = nullptr;  // owned by eng::Host
    std::optional<Recorder> recorder_;
    Owner owner_ = Owner::None;
    eng::Vec2 lastTouch_;
    bool background_ = false;
    bool quit_ = false;
    bool finished_ = false;
};

}  // namespace desk
