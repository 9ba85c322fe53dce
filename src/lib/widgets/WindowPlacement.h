#pragma once
// Where screens open: the position and size of a screen kept per screen name
// in "ini/<name>.ini" inside the program folder, shared by everyone who runs
// the program from that folder, and centring on the screen or on another window.
#include <QString>

class QWidget;

namespace pcp {

// "ini/<name>.ini" in the program folder (the folder is created when saving).
QString placementFile(const QString& screenName);

// Set on a window that closes before it was seen (a password refused as it
// opened): its place is not saved.
inline constexpr char kNeverShown[] = "pcpNuncaMostrada";
void markNeverShown(QWidget& window, bool never);

// Writes the window's position, size and maximised state (a maximised window
// keeps the position and size it returns to); nothing for a window marked as
// never shown.
void savePlacement(const QWidget& window, const QString& screenName);
// Puts the window where it was saved, moved back onto a screen when the saved
// place lies partly or wholly off every screen. False, leaving the window
// alone, when nothing was saved.
bool restorePlacement(QWidget& window, const QString& screenName);

// Centres the window on the screen it is on (or the primary screen).
void centreOnScreen(QWidget& window);
// Centres the window over another one; on the screen when there is none.
void centreOnWindow(QWidget& window, const QWidget* other);

}  // namespace pcp
