import QtQuick
import Quillora

// Shows its content clipped to a rounded rectangle on a plain backdrop: the content is cut to the rectangle and the
// corners outside the rounding take the backdrop's colour. Nothing is drawn offscreen, so the content goes straight
// into the window. A radius of half the smaller side makes a circle.
Item {
    id: rounded

    property real radius: 16
    // The colour of what lies behind, which the corners take.
    property color backdrop: Theme.surface
    default property alias content: holder.data

    Item {
        id: holder

        anchors.fill: parent
        clip: true
    }
    // A ring whose inner edge is the rounded outline. It reaches the rectangle's corners when it is at least
    // (√2 − 1) × radius wide; the part outside the rectangle lies on the backdrop and is not seen.
    Rectangle {
        readonly property real corner: Math.min(rounded.radius, rounded.width / 2, rounded.height / 2)
        readonly property real band: Math.ceil(corner * (Math.SQRT2 - 1)) + 1

        anchors.fill: parent
        anchors.margins: -band
        radius: corner + band
        color: "transparent"
        border.color: rounded.backdrop
        border.width: band
    }
}
