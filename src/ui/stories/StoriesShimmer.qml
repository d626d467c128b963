import QtQuick
import Quillora

// The loading placeholder of the stories area: a lighter band sweeping across a grey box every 1.5 s.
RoundedClip {
    id: shimmer

    implicitWidth: 300
    Accessible.role: Accessible.Animation
    Accessible.name: "Загрузка историй"

    Rectangle {
        anchors.fill: parent
        color: Theme.shimmerBase
    }
    Rectangle {
        id: band

        width: parent.width
        height: parent.height
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Theme.shimmerBase }
            GradientStop { position: 0.35; color: Theme.shimmerBase }
            GradientStop { position: 0.5; color: Theme.shimmerBand }
            GradientStop { position: 0.65; color: Theme.shimmerBase }
            GradientStop { position: 1.0; color: Theme.shimmerBase }
        }

        NumberAnimation on x {
            from: -shimmer.width
            to: shimmer.width
            duration: 1500
            loops: Animation.Infinite
            running: shimmer.visible
        }
    }
}
