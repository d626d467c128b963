import QtQuick
import QtQuick.Dialogs
import Quillora

// The words list's save dialog: saves the words as CSV where the user says and tells how it went.
FileDialog {
    required property WordsListScreenBloc bloc

    title: "Экспорт слов"
    fileMode: FileDialog.SaveFile
    acceptLabel: "Сохранить"
    rejectLabel: "Отмена"
    defaultSuffix: "csv"
    nameFilters: ["CSV (*.csv)"]
    onAccepted: Navigator.showNotice(bloc.exportWords(selectedFile) ? "Слова сохранены" : "Не удалось сохранить файл")
}
