/*
 * Sets the toolkit platform before startup so that a missing display falls back to off-screen
 * drawing, and afterwards reports which case applies.
 */
#include "app/display_choice.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

namespace veltra {
namespace {

constexpr const char* PlatformVariable = "QT_QPA_PLATFORM";
constexpr const char* OffscreenPlatform = "offscreen";
constexpr const char* MinimalPlatform = "minimal";
constexpr const char* WaylandDisplayVariable = "WAYLAND_DISPLAY";
constexpr const char* X11DisplayVariable = "DISPLAY";
constexpr const char* PlatformsWithWayland = "wayland;xcb";
constexpr const char* PlatformsWithoutWayland = "xcb";

}  // namespace

void AllowRunningWithoutDisplay() {
  // An unset platform is filled from the display variables: Wayland then X11 when WAYLAND_DISPLAY
  // is set, X11 alone when only DISPLAY is.
  QByteArray platforms = qgetenv(PlatformVariable);
  if (platforms.isEmpty()) {
    if (qEnvironmentVariableIsSet(WaylandDisplayVariable)) {
      platforms = PlatformsWithWayland;
    } else if (qEnvironmentVariableIsSet(X11DisplayVariable)) {
      platforms = PlatformsWithoutWayland;
    }
  }
  // Offscreen goes last, so it is tried only after the others fail: `xcb` becomes `xcb;offscreen`,
  // while a list that already names offscreen is kept as it is.
  if (platforms.isEmpty()) {
    platforms = OffscreenPlatform;
  } else if (!platforms.split(';').contains(OffscreenPlatform)) {
    platforms += QByteArray(";") + OffscreenPlatform;
  }
  qputenv(PlatformVariable, platforms);
}

Display DisplayInUse() {
  const QString platform = QGuiApplication::platformName();
  // The minimal platform also counts as no display.
  return platform == OffscreenPlatform || platform == MinimalPlatform ? Display::None : Display::Available;
}

}  // namespace veltra
