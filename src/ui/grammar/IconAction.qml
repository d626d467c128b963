import QtQuick
import QtQuick.Controls

// A small icon button of a field's trailing end (size 20), named by its tooltip.
ToolButton {
    required property string glyph
    required property string tip

    text: glyph
    font.family: "Material Icons"
    font.pixelSize: 20
    font.capitalization: Font.MixedCase
    Accessible.name: tip
    ToolTip.text: tip
    ToolTip.visible: hovered
}
