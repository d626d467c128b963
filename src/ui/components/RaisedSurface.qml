import QtQuick
import QtQuick.Controls.Material.impl
import Quillora

// An opaque rounded surface at Material's first elevation: the elevation's three shadows are drawn behind it
// straight into the window. Material's own effect draws a surface and its shadows through two offscreen layers, so
// that the shadows never show through a translucent surface; an opaque one hides them anyway.
Item {
    property alias color: surface.color
    property alias radius: surface.radius

    // Offset, blur, spread and strength of each shadow, as Material gives them for elevation 1.
    BoxShadow {
        offsetY: 1
        blurRadius: 3
        color: Qt.rgba(Theme.shadow.r, Theme.shadow.g, Theme.shadow.b, 0.2)
        source: surface
    }
    BoxShadow {
        offsetY: 1
        blurRadius: 1
        color: Qt.rgba(Theme.shadow.r, Theme.shadow.g, Theme.shadow.b, 0.14)
        source: surface
    }
    BoxShadow {
        offsetY: 2
        blurRadius: 1
        spreadRadius: -1
        color: Qt.rgba(Theme.shadow.r, Theme.shadow.g, Theme.shadow.b, 0.12)
        source: surface
    }
    Rectangle {
        id: surface

        anchors.fill: parent
    }
}
