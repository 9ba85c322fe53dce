#pragma once
// A check a window makes each time it is shown (an access code): when the
// check refuses, the window closes itself as soon as it is up.
#include <QWidget>
#include <functional>

namespace pcp {

// Set on a window shown only to take its picture (the screen capture): its
// check is not made, since nobody is there to answer a password.
inline constexpr char kShownForPicture[] = "pcpSomenteImagem";

void checkOnShow(QWidget* window, std::function<bool()> check);

}  // namespace pcp
