#pragma once
// Looking at the X display the way a user does: its windows and its pixels.
#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace veltra::test {

struct Rgb {
  int red;
  int green;
  int blue;
};

struct ScreenRect {
  int left;
  int top;
  int width;
  int height;
};

class Screenshot {
 public:
  Screenshot(int width, int height, std::vector<Rgb> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  void SavePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// The display named by DISPLAY, for the life of the object.
class XScreen {
 public:
  XScreen();
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  int width() const;
  int height() const;
  // The shown top-level window with this title (UTF-8), or 0.
  unsigned long FindWindow(const std::string& title);
  std::string Title(unsigned long window);
  ScreenRect Geometry(unsigned long window);
  Screenshot Grab();
  // Asks the window to close, as its close button does.
  void Close(unsigned long window);

  // The user's hands, through the XTEST extension. The display has no window manager:
  // Focus gives a window the keyboard as clicking it would under one.
  void Focus(unsigned long window);
  // Presses and releases a chord of key names joined by "+": modifiers "ctrl", "shift",
  // "alt", then one X key name ("p", "equal", "minus", "0", "F4", "Return", "Next").
  void PressKeys(const std::string& chord);
  // Types any text, each character through a spare key mapped to it for the moment (as
  // xdotool does), so that Hangul needs no input method.
  void TypeText(const std::string& utf8);
  // Turns the mouse wheel over (x, y) by `notches`, away from the user when positive,
  // with the chord's modifiers held.
  void Wheel(int x, int y, int notches, const std::string& held = {});

 private:
  _XDisplay* display_;
};

}  // namespace veltra::test
