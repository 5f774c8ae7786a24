// The program's application object: derive from it and fill in the three
// hooks. The platform (the desktop program, or a test) calls them.
#pragma once

#include <functional>

namespace eng {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one live application object, or nullptr.
    static Application* getInstance();

    // Set up the view and run the first scene; false aborts start-up.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Hands the application to the platform's runner (which calls the hooks
    // and drives the frame loop) and returns its exit code. Without a runner
    // it only launches (applicationDidFinishLaunching).
    int run();
    using Runner = std::function<int(Application&)>;
    static void setRunner(Runner runner);
};

}  // namespace eng
