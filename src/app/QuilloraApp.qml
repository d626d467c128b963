import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Quillora

// The root: one window with a stack of full screens, the app-wide notice bar, sheets and dialogs.
ApplicationWindow {
    id: window

    property var screenClosers: []
    property NoticeHost notice: null

    // Components that the first frame does not need load when first used.
    function lazy(path) {
        return Qt.createComponent(Qt.resolvedUrl(path));
    }

    function pushScreen(component, properties, onClosed) {
        screenClosers.push(onClosed);
        stack.push(component, properties);
    }

    function closeScreen(result) {
        if (stack.depth <= 1)
            return;
        stack.pop();
        const onClosed = screenClosers.pop();
        if (onClosed)
            onClosed(result);
    }

    function openSheet(component, properties, transparent) {
        const sheet = lazy("../ui/components/BottomSheet.qml").createObject(window, { content: component,
                                                                                        contentProperties: properties,
                                                                                        transparent: transparent });
        sheet.closed.connect(() => sheet.destroy());
        sheet.open();
        return sheet;
    }

    function ask(title, text, yesText, noText, yesFilled, onAnswer, yesColor, yesTextColor) {
        const dialog = lazy("../ui/components/QuestionDialog.qml").createObject(window, { title: title, text: text,
                                                                                          yesText: yesText,
                                                                                          noText: noText,
                                                                                          yesFilled: yesFilled,
                                                                                          yesColor: yesColor,
                                                                                          yesTextColor: yesTextColor });
        dialog.answered.connect(yes => onAnswer(yes));
        dialog.closed.connect(() => dialog.destroy());
        dialog.open();
    }

    function showNotice(text, actionText, onAction) {
        if (!notice)
            notice = lazy("../ui/components/NoticeHost.qml").createObject(window) as NoticeHost;
        notice.show(text, actionText, onAction);
    }

    function showCoinsDialog() {
        openSheet(lazy("../ui/coins/CoinCodeScreen.qml"), {});
    }

    width: 1200
    height: 800
    minimumWidth: 360
    minimumHeight: 560
    visible: true
    title: "Quillora"
    color: Theme.surface
    font: Theme.bodyMedium
    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.surface
    Material.foreground: Theme.onSurface

    Component.onCompleted: Navigator.host = window

    StackView {
        id: stack

        anchors.fill: parent
        initialItem: MainScreen {}
        focus: true
        Keys.onEscapePressed: window.closeScreen(undefined)
        // A pushed screen slides in from the right edge, a full width away, and leaves the same way.
        pushEnter: Transition {
            NumberAnimation {
                property: "x"
                from: stack.width
                to: 0
                duration: 250
                easing.type: Easing.OutCubic
            }
        }
        popExit: Transition {
            NumberAnimation {
                property: "x"
                from: 0
                to: stack.width
                duration: 250
                easing.type: Easing.InCubic
            }
        }
    }

    FocusRing {}
}
