// The application delegate the platform calls at launch and on background and foreground.
#pragma once

namespace engine {

class Application {
public:
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Calls the launch callback; returns its result.
    bool run();

protected:
    Application();
};

}  // namespace engine
