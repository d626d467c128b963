import QtQuick
import QtQuick.Controls
import Quillora

// A paid action with its price. Too few coins: a persistent notice offering the top-up instead of the action.
Button {
    id: button

    property int feature
    property string label
    readonly property int cost: gate.cost
    readonly property FeatureGate gate: FeatureGate {
        feature: button.feature
    }

    signal activated

    text: label + " - " + cost
    // Read as a price, not as "minus two".
    Accessible.name: CoinCount.price(label, cost)

    contentItem: Row {
        spacing: 4

        Label {
            text: button.text
            color: Theme.onPrimary
            font: Theme.labelLarge
            anchors.verticalCenter: parent.verticalCenter
        }
        TintedImage {
            asset: "coin"
            tint: Theme.amber
            width: 20
            height: 20
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        implicitHeight: 40
        radius: 12
        color: button.down ? Qt.darker(Theme.primary, 1.1) : Theme.primary
    }

    onClicked: {
        if (gate.canAfford)
            activated();
        else
            Navigator.showNotice("Недостаточно звезд для использования этой функции.", "Пополнить",
                                 () => Navigator.showCoinsDialog());
    }
}
