import QtQuick
import QtQuick.Controls
import Quillora

// A modal yes/no question; answered() carries true only for the yes button.
Dialog {
    id: dialog

    property alias text: message.text
    property string yesText: "Да"
    property string noText: "Нет"
    property bool yesFilled

    signal answered(bool yes)

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    Label {
        id: message

        width: Math.min(implicitWidth, 400)
        wrapMode: Text.Wrap
        font: Theme.bodyMedium
        Accessible.name: text
    }

    footer: DialogButtonBox {
        Button {
            objectName: "noButton"
            text: dialog.noText
            Accessible.name: text
            flat: true
            onClicked: dialog.reject()
        }
        Button {
            objectName: "yesButton"
            text: dialog.yesText
            Accessible.name: text
            flat: !dialog.yesFilled
            highlighted: dialog.yesFilled
            onClicked: dialog.accept()
        }
    }

    onAccepted: answered(true)
    onRejected: answered(false)
}
