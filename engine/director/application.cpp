/*
 * Records the one live application object and lets an installed runner take over run(), with a
 * bare launch as the fallback.
 */
#include "engine/director/application.h"

#include <cassert>

namespace eng {

namespace {
Application* g_instance = nullptr;
Application::Runner& runner() {
    static Application::Runner r;
    return r;
}
}  // namespace

Application::Application() {
    assert(!g_instance && "only one Application at a time");
    g_instance = this;
}

Application::~Application() {
    if (g_instance == this) g_instance = nullptr;
}

Application* Application::getInstance() {
    return g_instance;
}

void Application::setRunner(Runner r) {
    runner() = std::move(r);
}

int Application::run() {
    // An empty function counts as no runner; the fallback then maps a successful launch to 0 and a
    // failed one to 1.
    if (runner()) return runner()(*this);
    return applicationDidFinishLaunching() ? 0 : 1;
}

}  // namespace eng
