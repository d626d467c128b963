import QtQuick

// Stands in for the root window: records what screens ask of the navigator.
QtObject {
    property var notices: []
    property int coinsDialogs: 0
    property var pushed: [] // { component, properties, onClosed }
    property var closedWith: [] // the results screens closed with
    property var asked: [] // { title, text, yesText, noText, yesFilled, onAnswer, yesColor, yesTextColor }
    property var sheets: [] // { component, properties, transparent }

    function showNotice(text, actionText, onAction) {
        notices.push({ text: text, actionText: actionText, onAction: onAction });
    }
    function pushScreen(component, properties, onClosed) {
        pushed.push({ component: component, properties: properties, onClosed: onClosed });
    }
    function closeScreen(result) {
        closedWith.push(result);
    }
    function showCoinsDialog() {
        coinsDialogs += 1;
    }
    function ask(title, text, yesText, noText, yesFilled, onAnswer, yesColor, yesTextColor) {
        asked.push({ title: title, text: text, yesText: yesText, noText: noText, yesFilled: yesFilled,
                     onAnswer: onAnswer, yesColor: yesColor, yesTextColor: yesTextColor });
    }
    function openSheet(component, properties, transparent) {
        sheets.push({ component: component, properties: properties, transparent: transparent });
        return null;
    }
}
