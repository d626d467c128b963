pragma Singleton
import QtQuick
import Quillora

// App-wide navigation and feedback: full screens on the stack with a result, bottom sheets, dialogs and the
// notice bar. The root window installs itself as the host when it starts.
QtObject {
    property var host: null
    // Holds a place weakly: the property turns null when the place is destroyed.
    readonly property Component placeWatch: Component {
        QtObject {
            property Item place
        }
    }

    // Pushes a full screen; onClosed receives the result the screen closes with (undefined for none).
    function push(component, properties, onClosed) {
        host.pushScreen(component, properties ?? {}, onClosed ?? null);
    }
    // Closes the top screen with a result ("restart", or undefined).
    function close(result) {
        host.closeScreen(result);
    }
    // Opens a modal bottom sheet whose content may emit closeRequested(); a transparent sheet leaves the
    // drawing of its panel to the content.
    function openSheet(component, properties, transparent) {
        return host.openSheet(component, properties ?? {}, transparent ?? false);
    }
    // Asks a yes/no question; onAnswer receives true for yes, false for no or a dismissal.
    // yesFilled draws the yes answer as the filled, emphasised button, in yesColor with yesTextColor when given.
    function ask(title, text, yesText, noText, yesFilled, onAnswer, yesColor, yesTextColor) {
        host.ask(title, text, yesText, noText, yesFilled, onAnswer, yesColor ?? Theme.primary,
                 yesTextColor ?? Theme.onPrimary);
    }
    // A timed notice, or a persistent one when it carries an action.
    function showNotice(text, actionText, onAction) {
        host.showNotice(text, actionText ?? "", onAction ?? null);
    }
    // Opens the account page: the user screen when logged in, otherwise the log-in screen. A page that closes
    // with "restart" (log-in, language switch, log-out) has the main area start a fresh session, provided the
    // place that opened it is still there.
    function openLogIn(mainBloc: MainScreenBloc, place: Item, isLoggedIn: bool) {
        const page = isLoggedIn ? "../account/UserScreen.qml" : "../account/LogInScreen.qml";
        const watch = placeWatch.createObject(null, { place: place });
        host.pushScreen(Qt.createComponent(Qt.resolvedUrl(page)), {}, result => {
            if (watch.place && result === "restart")
                mainBloc.restart();
            watch.destroy();
        });
    }
    function showCoinsDialog() {
        host.showCoinsDialog();
    }
}
