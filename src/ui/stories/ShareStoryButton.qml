import QtQuick
import QtQuick.Controls
import Quillora

// Shares the story on screen as a link, through the share sheet.
Button {
    id: button

    required property string langCode
    required property string storyId

    text: "Поделиться"
    highlighted: true
    topInset: 0
    bottomInset: 0
    leftPadding: 12
    rightPadding: 12
    font.pixelSize: 13
    font.capitalization: Font.MixedCase
    Accessible.name: text
    onClicked: Navigator.openSheet(Qt.createComponent(Qt.resolvedUrl("../components/ShareSheet.qml")),
                                   { subject: "История", text: ShareActions.storyLink(langCode, storyId) })

    contentItem: Row {
        spacing: 6

        Icon {
            name: "share"
            size: 16
            color: Theme.onPrimary
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            text: button.text
            font: button.font
            color: Theme.onPrimary
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
