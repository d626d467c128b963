import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The desktop's share sheet: a text (a link, a promo code) under its subject, copied to the clipboard or sent by
// mail.
ColumnLayout {
    id: sheet

    property string subject
    property string text
    property string copyLabel: "Скопировать ссылку"

    signal closeRequested

    spacing: 12
    Accessible.role: Accessible.Dialog
    Accessible.name: sheet.subject || "Поделиться"

    Label {
        objectName: "shareSubject"
        Layout.fillWidth: true
        Layout.topMargin: 24
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        text: sheet.subject || "Поделиться"
        font: Theme.titleLarge
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    TextField {
        objectName: "sharedText"
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        text: sheet.text
        readOnly: true
        selectByMouse: true
        Accessible.name: "Текст для отправки"
        Accessible.description: text
    }
    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 16
        spacing: 8

        FilledButton {
            objectName: "copyLinkButton"
            text: sheet.copyLabel
            font.capitalization: Font.MixedCase
            Accessible.name: text
            onClicked: {
                Clipboard.setText(sheet.text);
                Navigator.showNotice("Скопировано");
            }
        }
        Button {
            objectName: "mailLinkButton"
            text: "Отправить по почте"
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: text
            onClicked: ShareActions.sendByMail(sheet.subject, sheet.text)
        }
        Item {
            Layout.fillWidth: true
        }
        Button {
            objectName: "closeShareButton"
            text: "Закрыть"
            flat: true
            font.capitalization: Font.MixedCase
            Accessible.name: text
            onClicked: sheet.closeRequested()
        }
    }
}
