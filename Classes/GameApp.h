// The application object: the engine creates it once and calls its three
// hooks at launch and when the app goes to the background or comes back.
#pragma once

#include "engine/director/application.h"

class GameApp : public eng::Application {
  public:
    GameApp() = default;
    ~GameApp() override = default;

    // View, frame interval, search list, design size, unlock reset, music,
    // then the title scene. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses music and effects.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and resumes music and effects.
    void applicationWillEnterForeground() override;
};
