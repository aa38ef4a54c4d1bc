#pragma once
// The application object: what the game derives from. The host creates exactly one, calls
// applicationDidFinishLaunching() once after the engine is set up (false ends the program), and
// forwards going to the background and coming back to the foreground. Everything runs on the engine
// thread.
namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The live application object, or null.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
