/*
 * Drives and reads an X display for tests. XScreen opens the display named by DISPLAY when it is
 * built and closes it when destroyed, and every call goes through that one connection. Grab copies
 * the root window's pixels into a Screenshot, turning each X pixel into 8-bit channels through the
 * image's masks, and SavePng writes such a Screenshot as an 8-bit RGB PNG. FindWindow, Title and
 * Geometry read the root's viewable children. Focus, PressKeys, TypeText and Wheel fake input
 * through XTEST, syncing and pausing after each action so the program sees it before the next one.
 */
#include "support/x_screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace veltra::test {
namespace {

// PNG rows hold 3 bytes per pixel, one 8-bit byte per channel, matching Rgb's red, green and blue.
constexpr int BitsPerChannel = 8;
constexpr int ChannelsPerPixel = 3;

// The top byte of a pixel's channel mask, as an 8-bit value.
int Channel(unsigned long pixel, unsigned long mask) {
  // Shifts the mask down to its lowest set bit and counts the shift. For example, mask 0xFF0000
  // gives a shift of 16, so pixel 0x123456 yields 0x12. A zero mask leaves the shift at 0, and the
  // pixel's low byte is returned.
  int shift = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  return static_cast<int>((pixel >> shift) & 0xFF);
}

// XGetWindowProperty counts its length in 32-bit units, so a title of up to 4096 bytes is read.
constexpr long TitlePropertyLongs = 1024;
// X reports wheel turns as clicks of buttons 4 and 5; Wheel uses 4 for positive notches and 5 for
// negative ones.
constexpr int WheelAwayButton = 4;
constexpr int WheelTowardsButton = 5;
// Time for the program to take in a key map change before the key that uses it.
constexpr useconds_t KeyMapSettleMicroseconds = 50000;
// Pause after each faked key, chord or wheel action, so the program handles it before the next one
// arrives.
constexpr useconds_t KeyGapMicroseconds = 20000;
// Keysyms above Latin-1 are written as this base OR'd with the code point. Latin-1 code points up
// to 0xFF are their own keysyms.
constexpr unsigned long UnicodeKeysymBase = 0x01000000;
constexpr unsigned long LastLatin1 = 0xFF;

// Splits on '+': "ctrl+shift+p" gives {"ctrl", "shift", "p"}. An empty chord gives no parts.
std::vector<std::string> ChordParts(const std::string& chord) {
  std::vector<std::string> parts;
  std::stringstream in(chord);
  std::string part;
  while (std::getline(in, part, '+')) parts.push_back(part);
  return parts;
}

// Maps the three modifier words to left-hand keysym names. Any other word gives null, which
// callers use to tell modifiers from keys.
const char* ModifierKeyName(const std::string& name) {
  if (name == "ctrl") return "Control_L";
  if (name == "shift") return "Shift_L";
  if (name == "alt") return "Alt_L";
  return nullptr;
}

// Decodes UTF-8 from each lead byte. The byte count comes from the lead byte's range, and the
// lead's payload is masked by 0x3F shifted right by length-1. For example, "é" is C3 A9: the lead
// gives length 2, C3 & 0x1F is 3, and 3<<6 | 0x29 is 0xE9. A sequence cut short at the end of the
// string uses only the bytes that are there.
std::vector<char32_t> CodePoints(const std::string& utf8) {
  std::vector<char32_t> points;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t point = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) point = point << 6 | (utf8[i + k] & 0x3F);
    points.push_back(point);
    i += length;
  }
  return points;
}

}  // namespace

void Screenshot::SavePng(const std::string& path) const {
  // The unique_ptr closes the file on every exit, including the throws below.
  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp back to this point. The structs are freed here and the error
  // is thrown as an exception.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, width_, height_, BitsPerChannel, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // One row buffer is reused for every row, and rows are written top to bottom in the same order
  // as at().
  std::vector<png_byte> row(static_cast<std::size_t>(width_) * ChannelsPerPixel);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const Rgb& pixel = at(x, y);
      row[x * ChannelsPerPixel] = static_cast<png_byte>(pixel.red);
      row[x * ChannelsPerPixel + 1] = static_cast<png_byte>(pixel.green);
      row[x * ChannelsPerPixel + 2] = static_cast<png_byte>(pixel.blue);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

// Passing nullptr makes Xlib use the DISPLAY environment variable.
XScreen::XScreen() : display_(XOpenDisplay(nullptr)) {
  if (!display_) throw std::runtime_error("no X display");
}

XScreen::~XScreen() { XCloseDisplay(display_); }

int XScreen::width() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XScreen::height() const { return DisplayHeight(display_, DefaultScreen(display_)); }

// The title as the window says it in UTF-8 (_NET_WM_NAME), else its plain WM_NAME.
std::string XScreen::Title(unsigned long window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom name = XInternAtom(display_, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  std::string title;
  // Asks for _NET_WM_NAME as UTF8_STRING. With 8-bit items, count is the byte length. An empty
  // UTF-8 title falls through to WM_NAME, and if neither property is set the result is empty.
  if (XGetWindowProperty(display_, window, name, 0, TitlePropertyLongs, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data) {
    title.assign(reinterpret_cast<const char*>(data), count);
    XFree(data);
    if (!title.empty()) return title;
  }
  char* plain = nullptr;
  if (XFetchName(display_, window, &plain) && plain) {
    title = plain;
    XFree(plain);
  }
  return title;
}

unsigned long XScreen::FindWindow(const std::string& title) {
  // XSync first, so windows mapped by requests already sent are in the tree being queried.
  XSync(display_, False);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return 0;
  unsigned long found = 0;
  // Checks only the root's direct children that are viewable; the first one whose title matches
  // wins.
  for (unsigned int i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    if (Title(children[i]) == title) found = children[i];
  }
  if (children) XFree(children);
  return found;
}

ScreenRect XScreen::Geometry(unsigned long window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, window, &attributes);
  int left = 0, top = 0;
  Window child = 0;
  // Translating the window's own origin (0, 0) into root coordinates gives its left and top on the
  // screen. Width and height come from its attributes.
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &left, &top, &child);
  return {left, top, attributes.width, attributes.height};
}

Screenshot XScreen::Grab() {
  // XSync makes the server finish earlier requests before the root window is read.
  XSync(display_, False);
  const int w = width(), h = height();
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), 0, 0, w, h, AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("XGetImage failed");
  std::vector<Rgb> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // Pixels are stored row by row at y*w+x, the same indexing Screenshot::at uses.
      pixels[static_cast<std::size_t>(y) * w + x] = {Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                                                      Channel(pixel, image->blue_mask)};
    }
  }
  XDestroyImage(image);
  return Screenshot(w, h, std::move(pixels));
}

void XScreen::Close(unsigned long window) {
  // Sends the window a WM_PROTOCOLS message carrying WM_DELETE_WINDOW in 32-bit format, which is
  // what the client handles as a close request. No window manager is involved, and XFlush sends it
  // at once.
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

void XScreen::Focus(unsigned long window) {
  XRaiseWindow(display_, window);
  // Focus is set after the raise. RevertToParent hands focus to the parent if this window stops
  // being viewable.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

void XScreen::PressKeys(const std::string& chord) {
  std::vector<KeyCode> held;
  const std::vector<std::string> parts = ChordParts(chord);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Every part but the last is looked up as a modifier word, and the last part is always taken
    // as an X key name. A non-modifier word in an earlier place is used as a key name itself. For
    // example, "ctrl+shift+F3" presses Control_L, Shift_L and F3 in that order.
    const char* modifier = i + 1 < parts.size() ? ModifierKeyName(parts[i]) : nullptr;
    const KeySym symbol = XStringToKeysym(modifier ? modifier : parts[i].c_str());
    const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display_, symbol);
    // An unknown key name, or a keysym with no keycode on this keyboard, throws.
    if (!code) throw std::runtime_error("no key for " + parts[i]);
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    held.push_back(code);
  }
  // Releases the keys in reverse order, so the modifiers stay down until the main key is up.
  for (auto code = held.rbegin(); code != held.rend(); ++code) XTestFakeKeyEvent(display_, *code, False, CurrentTime);
  XSync(display_, False);
  ::usleep(KeyGapMicroseconds);
}

void XScreen::TypeText(const std::string& utf8) {
  int first = 0, last = 0, perCode = 0;
  XDisplayKeycodes(display_, &first, &last);
  KeySym* map = XGetKeyboardMapping(display_, first, last - first + 1, &perCode);
  int spare = 0;
  // Looks for the highest keycode with no keysym in any column. The map holds perCode entries per
  // keycode, starting at the first keycode.
  for (int code = last; code >= first && !spare; --code) {
    bool empty = true;
    for (int k = 0; k < perCode; ++k) empty = empty && map[(code - first) * perCode + k] == NoSymbol;
    if (empty) spare = code;
  }
  XFree(map);
  if (!spare) throw std::runtime_error("no spare key to type with");
  for (const char32_t point : CodePoints(utf8)) {
    // Latin-1 characters use their code point as the keysym; others use the Unicode form, for
    // example U+AC00 becomes 0x0100AC00.
    KeySym symbol = point <= LastLatin1 ? point : UnicodeKeysymBase | point;
    // Remaps the spare key to this one keysym, then waits before pressing it, so the client has
    // reloaded the key map first.
    XChangeKeyboardMapping(display_, spare, 1, &symbol, 1);
    XSync(display_, False);
    ::usleep(KeyMapSettleMicroseconds);
    XTestFakeKeyEvent(display_, spare, True, CurrentTime);
    XTestFakeKeyEvent(display_, spare, False, CurrentTime);
    XSync(display_, False);
    ::usleep(KeyGapMicroseconds);
  }
  KeySym none = NoSymbol;
  // Clears the spare key again once the text is typed.
  XChangeKeyboardMapping(display_, spare, 1, &none, 1);
  XSync(display_, False);
}

void XScreen::Wheel(int x, int y, int notches, const std::string& held) {
  // Moves the pointer to (x, y) on the current screen (-1) before any button event.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  std::vector<KeyCode> codes;
  // An empty held string gives no parts, so no modifier is pressed.
  for (const std::string& part : ChordParts(held)) {
    const char* modifier = ModifierKeyName(part);
    if (!modifier) throw std::runtime_error("not a modifier: " + part);
    codes.push_back(XKeysymToKeycode(display_, XStringToKeysym(modifier)));
    XTestFakeKeyEvent(display_, codes.back(), True, CurrentTime);
  }
  const unsigned int button = notches > 0 ? WheelAwayButton : WheelTowardsButton;
  // Each notch is one press and release of the chosen button. For example, notches -2 clicks
  // button 5 twice, and 0 clicks nothing.
  for (int notch = 0; notch < std::abs(notches); ++notch) {
    XTestFakeButtonEvent(display_, button, True, CurrentTime);
    XTestFakeButtonEvent(display_, button, False, CurrentTime);
  }
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) XTestFakeKeyEvent(display_, *code, False, CurrentTime);
  XSync(display_, False);
  ::usleep(KeyGapMicroseconds);
}

}  // namespace veltra::test
