#pragma once

#include <QIcon>

// The toolbar pictures, by picture index: the desktop theme's icon when the theme has one,
// else a 32 x 32 picture drawn here so the program needs no image files. User-interface thread.
class TToolbarIcons {
public:
  static constexpr int Count = 8;
  // The picture of the search panel's button.
  static constexpr int SearchPicture = 7;
  static QIcon Icon(int PictureIndex);
};
