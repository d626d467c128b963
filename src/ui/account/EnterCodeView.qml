import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The code form: the countdown to the code's expiry, ticking every second, and the code check.
Page {
    id: view

    required property LogInBloc bloc
    required property logInState form
    property int secondsLeft: form.secondsLeft()

    // Redraws the countdown; once no whole second is left the log-in starts over from the e-mail form.
    function tick() {
        secondsLeft = form.secondsLeft();
        if (secondsLeft < 1)
            bloc.resetScreen();
    }

    function sendCode() {
        if (!bloc.sendCode(code.text, form))
            code.errorText = "Invalid code length";
    }

    header: BackBar {}

    ColumnLayout {
        anchors.centerIn: parent
        width: 420
        spacing: 8

        Label {
            Layout.fillWidth: true
            text: "Код был отправлен на электронную почту.\nПроверьте папку со спамом."
            font: Theme.titleMedium
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "countdown"
            Layout.fillWidth: true
            text: "Срок действия кода\nистекает через " + view.bloc.formatDuration(view.secondsLeft)
            horizontalAlignment: Text.AlignHCenter
        }
        OutlinedTextField {
            id: code

            objectName: "codeField"
            Layout.fillWidth: true
            label: "Код"
            hint: "Введите код подтверждения"
            maximumLength: view.form.digitsCount
            inputMethodHints: Qt.ImhDigitsOnly
            errorText: view.form.error
        }
        FilledButton {
            objectName: "confirmButton"
            Layout.fillWidth: true
            text: "Подтвердить"
            Accessible.name: text
            onClicked: view.sendCode()
        }
    }

    Timer {
        interval: 1000
        repeat: true
        running: true
        onTriggered: view.tick()
    }
}
