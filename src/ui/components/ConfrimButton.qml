import QtQuick
import QtQuick.Controls
import Quillora

// A confirm action 80 high: busy → a progress ring; confirmed → the label with an undo icon; else a button.
Item {
    id: root

    property bool isBusy
    property bool isConfirmed
    property string text

    signal pressed

    implicitHeight: 80
    implicitWidth: Math.max(content.implicitWidth, 80)

    Loader {
        id: content

        anchors.centerIn: parent
        sourceComponent: root.isBusy ? busy : root.isConfirmed ? confirmed : plain
    }

    Component {
        id: busy

        BusyIndicator {
            running: true
            Accessible.name: "Выполняется"
        }
    }
    Component {
        id: confirmed

        Row {
            spacing: 4

            ToolButton {
                text: "cancel"
                font.family: "Material Icons"
                font.pixelSize: 20
                Accessible.name: "Отменить"
                ToolTip.text: "Отменить"
                ToolTip.visible: hovered
                onClicked: root.pressed()
            }
            Label {
                text: root.text
                color: Theme.greenAccent
                font.pixelSize: 18
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: text
            }
        }
    }
    Component {
        id: plain

        Button {
            text: root.text
            highlighted: true
            onClicked: root.pressed()
        }
    }
}
