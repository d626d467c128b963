import QtQuick
import Quillora

// The splash animation: the logo with a dot circling it once every two seconds, clockwise from the right.
Item {
    id: indicator

    property real size: 125
    property real angle

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Animation
    Accessible.name: "Загрузка"

    TintedImage {
        asset: "logo"
        width: indicator.size
        height: indicator.size
        anchors.centerIn: parent
    }

    Rectangle {
        width: 20
        height: 20
        radius: 10
        color: Theme.loaderDot
        x: indicator.width / 2 + indicator.size * Math.cos(indicator.angle) - width / 2
        y: indicator.height / 2 + indicator.size * Math.sin(indicator.angle) - height / 2
    }

    NumberAnimation on angle {
        from: 0
        to: 2 * Math.PI
        duration: 2000
        loops: Animation.Infinite
    }
}
