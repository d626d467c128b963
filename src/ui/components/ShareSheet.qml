import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The share sheet: the text to hand on, copied to the clipboard or put into a new e-mail.
Item {
    id: sheet

    property string text

    signal closeRequested

    implicitWidth: 480
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 24
        spacing: 12

        DragHandle {
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: "Поделиться"
            font.pixelSize: Theme.titleMedium.pixelSize
            font.bold: true
        }
        Label {
            objectName: "sharedText"
            Layout.fillWidth: true
            text: sheet.text
            wrapMode: Text.WrapAnywhere
            font: Theme.bodyLarge
            Accessible.name: text
        }
        RowLayout {
            spacing: 8

            Button {
                objectName: "shareCopyButton"
                text: "Копировать"
                highlighted: true
                font.capitalization: Font.MixedCase
                Accessible.name: text
                onClicked: {
                    Clipboard.setText(sheet.text);
                    Navigator.showNotice("Скопировано");
                    sheet.closeRequested();
                }
            }
            Button {
                objectName: "shareMailButton"
                text: "Отправить письмом"
                flat: true
                font.capitalization: Font.MixedCase
                Accessible.name: text
                onClicked: {
                    Qt.openUrlExternally("mailto:?body=" + encodeURIComponent(sheet.text));
                    sheet.closeRequested();
                }
            }
        }
    }
}
