pragma Singleton
import QtQuick
import Quillora

// App-wide navigation and feedback: full screens on the stack with a result, bottom sheets, dialogs and the
// notice bar. The root window installs itself as the host when it starts.
QtObject {
    property var host: null

    // Pushes a full screen; onClosed receives the result the screen closes with (undefined for none).
    function push(component, properties, onClosed) {
        host.pushScreen(component, properties ?? {}, onClosed ?? null);
    }
    // Closes the top screen with a result ("restart", or undefined).
    function close(result) {
        host.closeScreen(result);
    }
    // Opens a modal bottom sheet whose content may emit closeRequested().
    function openSheet(component, properties) {
        return host.openSheet(component, properties ?? {});
    }
    // Asks a yes/no question; onAnswer receives true for yes, false for no or a dismissal.
    function ask(title, text, yesText, noText, onAnswer) {
        host.ask(title, text, yesText, noText, onAnswer);
    }
    // A timed notice, or a persistent one when it carries an action.
    function showNotice(text, actionText, onAction) {
        host.showNotice(text, actionText ?? "", onAction ?? null);
    }
    // Opens the account page: the user screen when logged in, otherwise the log-in screen; a page that closes
    // with "restart" (log-in, language switch, log-out) has the main area start a fresh session.
    function openLogIn(mainBloc: MainScreenBloc) {
        const page = AccountSession.isAuthValid() ? "../login/UserScreen.qml" : "../login/LogInScreen.qml";
        host.pushScreen(Qt.createComponent(Qt.resolvedUrl(page)), {}, result => {
            if (result === "restart")
                mainBloc.restart();
        });
    }
    function showCoinsDialog() {
        host.showCoinsDialog();
    }
}
