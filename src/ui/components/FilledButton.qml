import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillora

// A button filled with the theme's primary and its text in the colour made for it, or flat when not filled (a chip
// not chosen). Material's highlighted buttons keep white text, unreadable on the dark scheme's light primary.
Button {
    property bool filled: true

    flat: !filled
    Material.background: filled ? Theme.primary : "transparent"
    Material.foreground: filled ? Theme.onPrimary : Theme.onSurface
}
