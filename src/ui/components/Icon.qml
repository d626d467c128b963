import QtQuick

// A glyph of the Material Design icon font, by its ligature name ("refresh", "info", …).
Text {
    id: icon

    property alias name: icon.text
    property real size: 24

    font.family: "Material Icons"
    font.pixelSize: size
    Accessible.ignored: true
}
