#pragma once
// The game's menus as a screen reader reads them: Qt 6.4 tells it neither
// that a menu item can be ticked nor whether it is, so "Winnable Deals Only"
// read the same on and off. A menu of the game (shortcuts_menu) shows its
// items to the screen reader itself: a tickable one as a check box, ticked
// or not, each with all its keys.

namespace velanor::menu_accessibility {

// Makes Qt ask here for the game's menus; call once before a menu is shown.
void install();

} // namespace velanor::menu_accessibility
