import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The dictionary page: a word looked up in the service's dictionary, every entry found, each one added to the user's
// words with one press. Pushed with { initialWord } (empty from the tools panel, a chip's word from the reader); no
// look-up starts by itself.
Page {
    id: page

    Accessible.name: "Словарь"

    property string initialWord
    readonly property DictionaryBloc bloc: DictionaryBloc {
        // A success refreshes the balance, unless the page is closing or closed.
        onLookedUp: {
            if (page.isOpen)
                CoinsBloc.updateCoins();
        }
    }
    readonly property dictionaryState dictionary: bloc.state
    readonly property bool isOpen: visible && StackView.status !== StackView.Deactivating

    function lookUp() {
        bloc.lookUp(search.text);
    }

    Component.onCompleted: {
        search.text = initialWord;
        search.focusField();
    }

    header: BackBar {
        title: "Словарь"

        CoinsWidget {
            Layout.rightMargin: 12
        }
    }

    ConstrainedScreenBody {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            DictionarySearchCard {
                id: search

                Layout.fillWidth: true
                Layout.topMargin: 12
                onSearchRequested: page.lookUp()
            }
            // The action row.
            RetryWidget {
                objectName: "retryButton"
                visible: page.dictionary.isFailed
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 20
                onClicked: page.lookUp()
            }
            FeatureButton {
                objectName: "searchFeatureButton"
                visible: !page.dictionary.isFailed
                Layout.alignment: Qt.AlignRight
                Layout.topMargin: 20
                feature: FeatureGate.Dictionary
                label: "Поиск"
                onActivated: page.lookUp()
            }
            DictionaryResults {
                objectName: "results"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: 24
                dictionary: page.dictionary
                onAddRequested: index => page.bloc.addWord(index)
            }
        }
    }
}
