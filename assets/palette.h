#pragma once

#include <QColor>

// The few colours the artwork is painted with, kept together so that the
// faces, courts and backs stay in one consistent style.
namespace velanor::art::palette {

inline const QColor paper{255, 255, 255};
inline const QColor ink{0, 0, 0};
inline const QColor suit_red{212, 16, 28};
inline const QColor court_red{204, 30, 38};
inline const QColor court_yellow{246, 196, 36};
inline const QColor court_yellow_dark{196, 140, 16};
inline const QColor court_blue{38, 78, 170};
inline const QColor hair_brown{122, 72, 32};
inline const QColor hair_white{232, 232, 226};
inline const QColor leaf_green{40, 120, 56};
inline const QColor skin{255, 240, 214};
inline const QColor gold{214, 168, 58};
inline const QColor gold_light{246, 214, 120};

} // namespace velanor::art::palette
