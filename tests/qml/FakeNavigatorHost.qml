import QtQuick

// Stands in for the root window: records what screens ask of the navigator.
QtObject {
    property var notices: []
    property int coinsDialogs: 0

    function showNotice(text, actionText, onAction) {
        notices.push({ text: text, actionText: actionText, onAction: onAction });
    }
    function showCoinsDialog() {
        coinsDialogs += 1;
    }
}
