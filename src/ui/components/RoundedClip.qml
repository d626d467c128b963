import QtQuick

// Shows its content clipped to a rounded rectangle through a real mask, whatever lies behind it.
// A radius of half the smaller side makes a circle.
Item {
    id: rounded

    property real radius: 16
    default property alias content: holder.data

    Item {
        id: holder

        anchors.fill: parent
        layer.enabled: true
        layer.smooth: true
        layer.effect: ShaderEffect {
            readonly property size itemSize: Qt.size(width, height)
            readonly property real radius: Math.min(rounded.radius, width / 2, height / 2)

            fragmentShader: "qrc:/qt/qml/Quillora/shaders/rounded_mask.frag.qsb"
        }
    }
}
