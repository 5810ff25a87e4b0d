#pragma once
// The colour picker the settings dialog opens on a swatch. It stands where a
// system colour chooser would: modal, cancellable, and speaking the stored
// colour form red + 256 green + 65536 blue. The settings dialog takes it as a
// function so that tests can script the player's choice.

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace velanor {

// Returns the chosen colour, or nothing when the player cancels.
using color_picker = std::function<std::optional<std::int32_t>(QWidget* parent, std::int32_t start)>;

// Qt's colour dialog, opened on `start`.
std::optional<std::int32_t> pick_color_with_qt(QWidget* parent, std::int32_t start);

} // namespace velanor
