import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillora

// The unread story: the sign-in hint for a logged-out user, the tappable text and the button that marks it read.
Column {
    id: view

    // One list of lines per paragraph.
    property var paragraphs: []
    property bool isAuthValid
    property bool isBusy
    property bool isRead
    property real textScale: 1
    // How much of the top of the scroll view the reader's bar covers.
    property real coveredTop

    signal wordTapped(string word, string sentence)
    signal markPressed

    spacing: 16

    Rectangle {
        objectName: "signInHint"
        visible: !view.isAuthValid
        width: view.width
        height: hint.implicitHeight + 32
        radius: 12
        color: Theme.surfaceContainerLow

        Label {
            id: hint

            x: 16
            y: 16
            width: parent.width - 32
            text: "Войдите в аккаунт, чтобы пометить историю как прочитанную"
            color: Theme.redAccent
            font.pixelSize: 24
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            Accessible.name: text
        }
    }

    ClickableText {
        objectName: "storyText"
        width: view.width
        paragraphs: view.paragraphs
        textScale: view.textScale
        coveredTop: view.coveredTop
        onWordTapped: (word, sentence) => view.wordTapped(word, sentence)
    }

    Item {
        visible: view.isAuthValid
        width: view.width
        height: markButton.height + 64

        ConfrimButton {
            id: markButton

            objectName: "markButton"
            anchors.centerIn: parent
            text: "Пометить как прочитанную!"
            isConfirmed: view.isRead
            isBusy: view.isBusy
            Material.foreground: "white" // the undo icon, on the dark page
            onPressed: view.markPressed()
        }
    }
}
