#pragma once
// What the app asks of the window and the device it runs on: the drawable
// size and density, full screen and resolution requests, minimising, and
// whether typed text is wanted. A front end installs its own (the SDL window
// on desktop); headless runs and tests have the recording one below. What
// the platform reports back (a new size, typed text) arrives as input events
// in a later frame's snapshot, so game code reads it through Screen and Input
// like everything else.

#include <string>
#include <vector>

namespace engine {

class Platform {
 public:
  virtual ~Platform() = default;

  // The drawable size in pixels, and dots per inch (0 when unknown).
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual float dpi() const = 0;
  virtual bool fullScreen() const = 0;
  virtual bool minimised() const = 0;

  // Requests: the screen reports the new size from a later frame on.
  // A size of zero or less keeps the current one.
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
  virtual void SetFullScreen(bool on) = 0;
  virtual void Minimise() = 0;
  // A text field has the focus: typed text is wanted (a device shows its keyboard).
  virtual void SetTextInputActive(bool on) = 0;
  virtual bool textInputActive() const = 0;

  // The installed platform, or the process's headless one.
  static Platform& Current();
  // Null puts the headless one back.
  static void SetCurrent(Platform* platform);
};

// No window: a size of its own, and every request kept in order for tests to read.
class HeadlessPlatform final : public Platform {
 public:
  struct Request {
    enum class Kind { Resolution, FullScreen, Minimise, TextInput };
    Kind kind;
    int width = 0, height = 0;
    bool on = false;
    friend bool operator==(const Request&, const Request&) = default;
  };

  int width() const override { return width_; }
  int height() const override { return height_; }
  float dpi() const override { return 0; }
  bool fullScreen() const override { return fullScreen_; }
  bool minimised() const override { return minimised_; }
  void SetResolution(int width, int height, bool fullScreen) override;
  void SetFullScreen(bool on) override;
  void Minimise() override;
  void SetTextInputActive(bool on) override;
  bool textInputActive() const override { return textInput_; }

  const std::vector<Request>& requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }

 private:
  int width_ = 1080, height_ = 1920;
  bool fullScreen_ = true;
  bool minimised_ = false;
  bool textInput_ = false;
  std::vector<Request> requests_;
};

}  // namespace engine
