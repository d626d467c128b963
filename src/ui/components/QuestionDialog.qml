import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillora

// A modal yes/no question; answered() carries true only for the yes button.
Dialog {
    id: dialog

    property alias text: message.text
    property string yesText: "Да"
    property string noText: "Нет"
    property bool yesFilled
    property color yesColor: Theme.primary
    // The filled yes button's text: readable on yesColor.
    property color yesTextColor: Theme.onPrimary

    signal answered(bool yes)

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    Overlay.modal: Rectangle {
        color: Theme.dim
    }
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Label {
        id: message

        width: Math.min(implicitWidth, 400)
        wrapMode: Text.Wrap
        font: Theme.bodyMedium
        Accessible.name: text
    }

    // A filled yes is the emphasised last action; a plain yes leads, followed by the no.
    footer: DialogButtonBox {
        Repeater {
            model: dialog.yesFilled ? [false, true] : [true, false]

            FilledButton {
                required property bool modelData
                readonly property bool isYes: modelData

                objectName: isYes ? "yesButton" : "noButton"
                text: isYes ? dialog.yesText : dialog.noText
                Accessible.name: text
                filled: isYes && dialog.yesFilled
                Material.background: filled ? dialog.yesColor : "transparent"
                Material.foreground: filled ? dialog.yesTextColor : Theme.onSurface
                onClicked: isYes ? dialog.accept() : dialog.reject()
            }
        }
    }

    onAccepted: answered(true)
    onRejected: answered(false)
}
