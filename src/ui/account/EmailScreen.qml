import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The e-mail form: requests a mailed code for an address that passes the e-mail pattern.
Page {
    id: form

    required property LogInBloc bloc

    function requestCode() {
        if (!bloc.requestCode(email.text))
            email.errorText = "Invalid email";
    }

    header: BackBar {}

    ColumnLayout {
        anchors.centerIn: parent
        width: 420
        spacing: 8

        OutlinedTextField {
            id: email

            objectName: "emailField"
            Layout.fillWidth: true
            label: "Электронная почта"
            hint: "Введите адрес электронной почты"
            leadingIcon: "email"
            onTextEdited: errorText = ""
        }
        FilledButton {
            objectName: "requestCodeButton"
            Layout.fillWidth: true
            text: "Получить код"
            Accessible.name: text
            onClicked: form.requestCode()
        }
    }
}
