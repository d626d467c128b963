import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The text correction page: the text to check, a progress while the service checks it, then the results. The field
// keeps its text for the page's lifetime, so a new check starts from the text just checked.
Page {
    id: page

    Accessible.name: "Проверка текста"

    readonly property CorrectionBloc bloc: CorrectionBloc {
        // A success refreshes the balance, unless the page is closing or closed.
        onCorrected: {
            if (page.isOpen)
                CoinsBloc.updateCoins();
        }
    }
    readonly property correctionState correction: bloc.state
    readonly property bool isOpen: visible && StackView.status !== StackView.Deactivating
    // The check was asked for from the page: the focus moves on to the results that replace the field and button.
    property bool focusFollowsResults

    function correct() {
        focusFollowsResults = true;
        bloc.correct(input.text);
    }

    onCorrectionChanged: {
        if (focusFollowsResults && correction.showsResults) {
            focusFollowsResults = false;
            results.focusResults();
        }
    }

    header: BackBar {
        title: "Проверка текста"

        CoinsWidget {
            Layout.rightMargin: 12
        }
    }

    ConstrainedScreenBody {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16

        CorrectionInputView {
            id: input

            objectName: "inputView"
            anchors.fill: parent
            visible: page.correction.showsPrompt
            onCheckRequested: page.correct()
        }
        ProgressMessage {
            objectName: "loadingView"
            anchors.centerIn: parent
            visible: page.correction.isLoading
            text: "Проверка текста…"
        }
        CorrectionResultsView {
            id: results

            objectName: "resultsView"
            anchors.fill: parent
            visible: page.correction.showsResults
            correction: page.correction
            onRetryRequested: page.correct()
            onResetRequested: page.bloc.reset()
        }
    }
}
