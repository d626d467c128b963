import QtQuick
import QtQuick.Controls
import Quillora

// Starting the session failed, whatever the cause.
Rectangle {
    id: screen

    required property MainScreenBloc bloc

    color: Theme.surface

    Column {
        anchors.centerIn: parent
        spacing: 16

        Label {
            text: "Проверьте подключение к интернету"
            font: Theme.bodyLarge
            color: Theme.onSurface
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.name: text
        }
        FilledButton {
            text: "Повторить"
            Accessible.name: text
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: screen.bloc.tryAgain()
        }
    }
}
