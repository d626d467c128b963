import QtQuick
import QtQuick.Controls
import Quillora

// The log-in page: the e-mail form, the code form or a progress ring; closes with "restart" once logged in.
Item {
    id: screen

    Accessible.role: Accessible.Dialog
    Accessible.name: "Вход"

    readonly property LogInBloc bloc: LogInBloc {
        onStateChanged: screen.show()
    }
    property logInState codeForm

    // Each state draws its page afresh, so a returning form starts empty.
    function show() {
        const state = bloc.state;
        area.sourceComponent = null;
        switch (state.kind) {
        case LogInKind.EnterEmailState:
            area.sourceComponent = emailForm;
            break;
        case LogInKind.EnterCodeState:
            codeForm = state;
            area.sourceComponent = codeView;
            break;
        default:
            area.sourceComponent = progress;
        }
        if (state.kind !== LogInKind.VerificationSucessState)
            return;
        if (!Session.remembersLogIn)
            Navigator.showNotice("Вход выполнен до закрытия приложения: хранилище паролей недоступно");
        Navigator.close("restart");
    }

    Component.onCompleted: show()

    Component {
        id: emailForm

        EmailScreen {
            bloc: screen.bloc
        }
    }
    Component {
        id: codeView

        EnterCodeView {
            bloc: screen.bloc
            form: screen.codeForm
        }
    }
    Component {
        id: progress

        Page {
            BusyIndicator {
                anchors.centerIn: parent
                running: true
                Accessible.name: "Загрузка"
            }
        }
    }
    Loader {
        id: area

        anchors.fill: parent
    }
}
