import QtQuick

// Rounds the corners of what lies below by painting the outside of a rounded rectangle in the colour behind it
// (Qt 6.4 has no mask effect without Qt5Compat). Place it over content clipped to its rectangle.
Rectangle {
    property real cornerRadius: 16
    property color backdrop

    anchors.fill: parent
    anchors.margins: -cornerRadius
    radius: 2 * cornerRadius
    color: "transparent"
    border.width: cornerRadius
    border.color: backdrop
}
