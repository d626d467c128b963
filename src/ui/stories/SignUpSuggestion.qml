import QtQuick
import QtQuick.Controls
import Quillora

// The invitation to log in, shown to logged-out users.
Rectangle {
    id: card

    signal logInRequested

    implicitWidth: 400
    implicitHeight: column.implicitHeight + 32
    radius: 12
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant

    Column {
        id: column

        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8

        Label {
            width: parent.width
            text: "Войдите в аккаунт, чтобы получить все возможности для комфортного чтения историй. "
            font.family: Theme.titleSmall.family
            font.pixelSize: Theme.titleSmall.pixelSize
            font.weight: Font.DemiBold
            color: Theme.onSurface
            wrapMode: Text.Wrap
            Accessible.name: text
        }
        BulletList {
            width: parent.width
            items: ["Отмечать прочитанные истории.", "Смотреть статистику по историям и словам.",
                "Переводить слова в один клик. "]
        }
        Item {
            width: 1
            height: 8 // with the column spacing, 16 above the button
        }
        Button {
            objectName: "logInButton"
            text: "Войти"
            Accessible.name: text
            flat: true
            background: Rectangle {
                implicitHeight: 40
                implicitWidth: 96
                radius: 20
                color: "transparent"
                border.color: Theme.outline
            }
            onClicked: card.logInRequested()
        }
    }
}
