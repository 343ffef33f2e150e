#pragma once
// The pictures of the side menu's items (numbered as the groups count them:
// 1 to 6, 10 to 14, 20 to 24, 30, 31, 40, 41) and of the main window's two
// signal buttons. Drawn for this program; see icons/.

#include <QIcon>

namespace core {

inline constexpr int kNurseRequestsIcon = 90;
inline constexpr int kPrepaidRequestsIcon = 91;

// A null icon for a number that has no picture.
QIcon mainMenuIcon(int resource);

}  // namespace core
