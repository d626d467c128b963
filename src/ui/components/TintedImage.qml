import QtQuick

// An SVG asset of the application ("logo", "coin"), drawn at its size; a tint replaces its colours.
Image {
    property string asset
    property color tint: "transparent"

    source: "image://svg/" + asset + (tint.a > 0 ? "/" + tint.toString().substring(1) : "")
    sourceSize.width: width
    sourceSize.height: height
    fillMode: Image.Stretch
    Accessible.ignored: true
}
