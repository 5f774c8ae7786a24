/*
 * Runs one game by driving the engine's singletons: the constructor installs the backends, input()
 * queues touches and keys on the director, advance() steps it, and the draw calls put the scene
 * and then the dialog into the shared renderer. tick_ is the clock behind now(), which the host
 * and the recording sound read, and recorded input is stamped with it. owner_ links touch() and
 * openDialog(), deciding whether a touch belongs to the game or to the dialog. launch() comes
 * before the first advance(), and the destructor calls finish() itself.
 */
#include "desktop/session.h"

#include <limits>

#include "desktop/i18n.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/files/file_utils.h"
#include "engine/picture/picture.h"
#include "engine/render/pixman_renderer.h"
#include "engine/settings/settings_store.h"
#include "engine/sound/recording_sound.h"
#include "engine/sound/sound_engine.h"

namespace desk {
namespace {

using Type = StepEvent::Type;
using Code = eng::EventTouch::EventCode;

Json settingsJson() {
    Json out = Json::object();
    for (const auto& [key, value] : eng::SettingsStore::getInstance().allValues()) {
        // C++17 lambdas cannot capture a structured binding, so the key comes in through an init
        // capture.
        std::visit([&, k = key](const auto& v) { out.set(k, Json(v)); }, value);
    }
    return out;
}

}  // namespace

Session::Session(SessionSetup setup) : setup_(std::move(setup)) {
    auto* director = eng::Director::getInstance();
    director->seedRandom(setup_.seed);
    director->setRenderer(&eng::PixmanRenderer::shared());
    auto host = std::make_unique<DesktopHost>(
        [this] { return now(); }, [this](HostDialog::Kind k) { openDialog(k); }, setup_.childLock);
    // The plain pointer is taken before the move empties the unique_ptr, and serves dumpInputs()
    // until the destructor replaces the backend.
    host_ = host.get();
    eng::Host::setBackend(std::move(host));
    if (setup_.recordSound) {
        auto& sound = eng::SoundEngine::getInstance();
        auto rec = std::make_unique<eng::RecordingSound>(setup_.soundLengths);
        rec->setClock([this] { return now(); });
        rec->keepRecent(kSoundEventsKept);
        sound.setBackend(std::move(rec));
    }
    // Without a file name recorder_ stays empty, and each use of it tests for that.
    if (!setup_.recordFile.empty()) recorder_.emplace(setup_.seed);
}

Session::~Session() {
    finish();
    eng::Director::getInstance()->reset();
    // The host's callbacks capture this session, so the backend has to go before the members do.
    eng::Host::setBackend(nullptr);
    eng::SoundEngine::getInstance().reset();
}

bool Session::launch() {
    if (!setup_.app) return false;
    if (!setup_.app->applicationDidFinishLaunching()) {
        eng::warn("crustling: %s", tr("the game did not start"));
        return false;
    }
    return true;
}

void Session::input(const StepEvent& e) {
    if (!isGameInput(e.type)) return;
    // Recorded before any routing, so input that the code below ignores is kept too. The stamp is
    // the session's tick_, not the event's own step.
    if (recorder_) recorder_->add({tick_, e.type, e.pos, {}});
    auto* director = eng::Director::getInstance();
    switch (e.type) {
        case Type::Down:
        case Type::Move:
        case Type::Up:
            touch(e);
            break;
        case Type::KeyBack:
            if (dialog_.isOpen()) {
                answered(dialog_.keyBack());
            } else {
                // KeyBack has no separate release event, so the press and the release are queued
                // together.
                director->queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
                director->queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
            }
            break;
        case Type::Background:
            // A repeated Background is dropped, so the application's two hooks alternate.
            if (background_) break;
            background_ = true;
            if (setup_.app) setup_.app->applicationDidEnterBackground();
            // A phone may end a program in the background: keep what was recorded.
            if (recorder_) recorder_->save(setup_.recordFile);
            break;
        case Type::Foreground:
            if (!background_) break;
            background_ = false;
            if (setup_.app) setup_.app->applicationWillEnterForeground();
            break;
        default:
            break;
    }
}

void Session::touch(const StepEvent& e) {
    auto* director = eng::Director::getInstance();
    if (e.type == Type::Down) {
        // The owner chosen at Down holds until Up: a touch that began on the dialog does not pass
        // to the game when the dialog closes midway.
        if (owner_ != Owner::None) return;  // one touch at a time
        owner_ = dialog_.isOpen() ? Owner::Dialog : Owner::Game;
    }
    if (owner_ == Owner::Dialog) {
        if (e.type == Type::Down) dialog_.touchDown(e.pos);
        if (e.type == Type::Move) dialog_.touchMove(e.pos);
        if (e.type == Type::Up) {
            owner_ = Owner::None;
            answered(dialog_.touchUp(e.pos));
        }
        return;
    }
    // A Move or Up with no owner lands here, such as the rest of a touch that openDialog()
    // cancelled.
    if (owner_ != Owner::Game) return;
    lastTouch_ = e.pos;
    Code code = e.type == Type::Down ? Code::BEGAN : e.type == Type::Move ? Code::MOVED : Code::ENDED;
    director->queueTouchInDesign(code, 0, e.pos);
    if (e.type == Type::Up) owner_ = Owner::None;
}

void Session::openDialog(HostDialog::Kind kind) {
    dialog_.open(kind);
    // The dialog takes all input from now on: the game's touch ends here.
    if (owner_ == Owner::Game) {
        auto* director = eng::Director::getInstance();
        // The cancel carries no position of its own, so the last one sent is reused. A touch last
        // at (100, 200) is cancelled there, and its later Up finds no owner.
        director->queueTouchInDesign(Code::CANCELLED, 0, lastTouch_);
        owner_ = Owner::None;
    }
}

void Session::answered(HostDialog::Answer a) {
    if (a == HostDialog::Answer::None) return;
    if (a == HostDialog::Answer::No) return;  // back to the game
    // The kind is read after the dialog has answered, so HostDialog must keep it past that point.
    if (dialog_.kind() == HostDialog::Kind::Exit) {
        quit_ = true;
    } else if (setup_.openLevelSelect) {
        setup_.openLevelSelect();
    }
}

void Session::advance() {
    if (!dialog_.isOpen()) eng::Director::getInstance()->step(false);
    // Ticks count on while a dialog pauses the game. A dialog opened at tick 600 and answered at
    // tick 720 moves now() from 10 to 12 seconds with no simulation step between.
    ++tick_;
}

void Session::drawFrame() {
    // beginFrame() pops stray targets and starts from opaque black.
    auto& r = eng::PixmanRenderer::shared();
    eng::Director::getInstance()->drawScene(r);
    dialog_.draw(r);
}

void Session::drawFrame(const eng::Rect& damage) {
    auto& r = eng::PixmanRenderer::shared();
    r.setFrameLimit(damage);
    drawFrame();
    // The renderer is shared, so a limit left set would also clip the next full drawFrame(),
    // including the one in saveShot().
    r.clearFrameLimit();
}

void Session::drawFrame(const std::vector<eng::Rect>& damage) {
    // An empty list draws nothing and leaves the framebuffer alone.
    for (const eng::Rect& rect : damage) drawFrame(rect);
}

void Session::recordFrame(eng::FrameSignature& signature) {
    // Keep the same parts in the same order as drawFrame(), or the signature stops describing the
    // frame shown.
    eng::Director::getInstance()->drawScene(signature);
    dialog_.draw(signature);
}

double Session::secondsUntilChange() const {
    if (dialog_.isOpen()) return std::numeric_limits<double>::infinity();
    return eng::Director::getInstance()->secondsUntilChange();
}

bool Session::saveShot(const std::string& path) {
    drawFrame();
    return eng::savePng(path, eng::PixmanRenderer::shared().framebuffer(), eng::kPngFastCompression);
}

DumpInputs Session::dumpInputs() const {
    DumpInputs in;
    // A borrowed pointer: use the inputs before the session steps again, since a step may replace
    // the scene.
    in.scene = eng::Director::getInstance()->getRunningScene();
    if (setup_.state) in.state = setup_.state();
    in.settings = settingsJson();
    in.host = host_->calls();
    // With no recording backend installed, both sound fields stay empty.
    if (auto* rec = eng::SoundEngine::getInstance().recording()) {
        in.sounds = rec->timeline();
        in.soundsDropped = rec->droppedByKind();
    }
    return in;
}

bool Session::saveDump(const std::string& path) const {
    const DumpInputs in = dumpInputs();
    return eng::writeFileAtomically(path, [&in](const eng::WritePiece& write) {
        return writeStateDump(in,
                              [&write](std::string_view piece) { return write(piece.data(), piece.size()); });
    });
}

bool Session::quitRequested() const {
    if (quit_) return true;
    auto* view = eng::Director::getInstance()->getOpenGLView();
    return view && view->isEnded();
}

void Session::finish() {
    // The owner may call this before the destructor does, and a second pass would add another Quit
    // line.
    if (finished_) return;
    finished_ = true;
    if (recorder_) {
        // The Quit line carries the final tick, so the recording also tells how long the run
        // lasted after its last input.
        recorder_->add({tick_, Type::Quit, {}, {}});
        if (recorder_->save(setup_.recordFile))
            eng::log("crustling: recorded the run to %s", setup_.recordFile.c_str());
    }
}

}  // namespace desk
