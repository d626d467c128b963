import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Quillora

// Who is logged in: the avatar, name and e-mail on a diagonal gradient, clipped to the card's rounded shape.
Item {
    id: card

    property string name
    property string email
    property string avatar
    readonly property real corner: 12

    implicitHeight: row.implicitHeight + 40

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeWidth: -1
            fillGradient: LinearGradient {
                x2: card.width
                y2: card.height

                GradientStop {
                    position: 0
                    color: Theme.primaryContainer
                }
                GradientStop {
                    position: 1
                    color: Theme.surfaceContainerHigh
                }
            }
            startX: card.corner
            startY: 0

            PathLine { x: card.width - card.corner; y: 0 }
            PathArc { x: card.width; y: card.corner; radiusX: card.corner; radiusY: card.corner }
            PathLine { x: card.width; y: card.height - card.corner }
            PathArc { x: card.width - card.corner; y: card.height; radiusX: card.corner; radiusY: card.corner }
            PathLine { x: card.corner; y: card.height }
            PathArc { x: 0; y: card.height - card.corner; radiusX: card.corner; radiusY: card.corner }
            PathLine { x: 0; y: card.corner }
            PathArc { x: card.corner; y: 0; radiusX: card.corner; radiusY: card.corner }
        }
    }
    RowLayout {
        id: row

        anchors.fill: parent
        anchors.margins: 20
        spacing: 14

        Rectangle {
            implicitWidth: 68
            implicitHeight: 68
            radius: 34
            color: Theme.surface

            // Masked: the picture's square corners would reach past the round frame onto the card's gradient.
            NetworkImage {
                objectName: "avatar"
                anchors.centerIn: parent
                width: 60
                height: 60
                address: card.avatar
                Accessible.ignored: true
                layer.enabled: true
                layer.smooth: true
                layer.effect: ShaderEffect {
                    readonly property size itemSize: Qt.size(width, height)
                    readonly property real radius: width / 2

                    fragmentShader: "qrc:/qt/qml/Quillora/shaders/rounded_mask.frag.qsb"
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Label {
                objectName: "name"
                Layout.fillWidth: true
                text: card.name
                font.pixelSize: Theme.titleLarge.pixelSize
                font.bold: true
                elide: Text.ElideRight
            }
            Label {
                objectName: "email"
                Layout.fillWidth: true
                text: card.email
                font: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                elide: Text.ElideRight
            }
        }
    }
}
