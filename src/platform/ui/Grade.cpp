/*
 * Shows the rows of a Registros as a Qt table and keeps a grid's selected row and the current
 * record in step, in both directions. ModeloRegistros reads each cell through valorNaVista. It
 * takes one column per ColunaGrade and listens to the records for refreshes. LigaGrade installs
 * the model, sets the grid to read-only single-row selection and wires three signals. A record
 * change or model reset repositions the grid, and a row the user picks moves the record with
 * vaiPara. If that move is refused, the old row is selected again later. recNo is 1-based, and 0
 * means there is no current line.
 */
#include "Grade.h"

#include "Interacao.h"
#include "db/Conversao.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace ui {

ModeloRegistros::ModeloRegistros(db::Registros* registros, QList<ColunaGrade> colunas, QObject* parent)
    : QAbstractTableModel(parent), m_registros(registros), m_colunas(std::move(colunas))
{
    // Any data change may change the row count, so the whole model is reset rather than single
    // cells.
    connect(registros, &db::Registros::dadosMudaram, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(registros, &db::Registros::linhaMudou, this, [this] {
        // recNo 0 (no line) gives r = -1, which the range check skips.
        const int r = m_registros->recNo() - 1;
        if (r >= 0 && r < rowCount())
            Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
    });
}

int ModeloRegistros::rowCount(const QModelIndex& pai) const
{
    // The model is flat, so an index that has a parent has no rows.
    return pai.isValid() ? 0 : m_registros->contagem();
}

int ModeloRegistros::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_colunas.size(); }

QVariant ModeloRegistros::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid() || i.column() >= m_colunas.size())
        return {};
    const ColunaGrade& c = m_colunas.at(i.column());
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.alinhamento);
    if (papel != Qt::DisplayRole)
        return {};
    // Rows are positions in the view of the records; a column with no formato falls back to
    // TextoPadrao.
    const QVariant v = m_registros->valorNaVista(i.row(), c.campo);
    return c.formato ? c.formato(v) : db::TextoPadrao(v);
}

QVariant ModeloRegistros::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao < m_colunas.size()) {
        const ColunaGrade& c = m_colunas.at(secao);
        return c.titulo.isEmpty() ? c.campo : c.titulo;
    }
    return QAbstractTableModel::headerData(secao, o, papel);
}

ModeloRegistros* LigaGrade(QTableView* grade, db::Registros* registros, const QList<ColunaGrade>& colunas)
{
    QList<ColunaGrade> cols = colunas;
    // With no columns given, each field of the records becomes a column titled by its own name.
    if (cols.isEmpty())
        for (const db::Campo& c : registros->campos())
            cols.append(ColunaGrade(c.nome));
    auto* modelo = new ModeloRegistros(registros, cols, grade);
    grade->setModel(modelo);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->setDefaultSectionSize(18);
    // Cada coluna com a sua largura, ou a da grade, e nunca mais estreita que o seu título.
    QHeaderView* titulos = grade->horizontalHeader();
    // Example: largura 0, a default width of 100 and a title hint of 120 give 120; largura 150
    // with the same hint gives 150.
    for (int i = 0; i < cols.size(); ++i)
        grade->setColumnWidth(i, std::max(cols.at(i).largura > 0 ? cols.at(i).largura : titulos->defaultSectionSize(),
                                          titulos->sectionSizeHint(i)));

    QPointer<QTableView> g(grade);
    // forca: repõe a seleção mesmo com a linha atual certa (o clique recusado já selecionou outra).
    auto posicionaGrade = [g, registros](bool forca) {
        // The QPointer turns a destroyed grid, or one without a selection model, into a no-op.
        if (!g || !g->selectionModel())
            return;
        const int r = registros->recNo() - 1;
        const QModelIndex atual = g->currentIndex();
        if (r < 0) {
            g->selectionModel()->clearSelection();
            return;
        }
        if (atual.row() == r && !forca)
            return;
        // Blocking the selection model stops setCurrentIndex from firing currentRowChanged, which
        // would call vaiPara again.
        QSignalBlocker b(g->selectionModel());
        // currentIndex is invalid before any selection, so its column -1 is raised to 0.
        const QModelIndex alvo = g->model()->index(r, std::max(0, atual.column()));
        g->selectionModel()->setCurrentIndex(alvo, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        g->scrollTo(alvo);
        g->viewport()->update();
    };
    auto sincronizaGrade = [posicionaGrade] { posicionaGrade(false); };
    QObject::connect(registros, &db::Registros::linhaMudou, grade, sincronizaGrade);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, grade, sincronizaGrade);
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                     [grade, registros, posicionaGrade](const QModelIndex& atual) {
                         // A row that is already the current record is the echo of posicionaGrade
                         // or a reset, so nothing is done.
                         if (!atual.isValid() || atual.row() + 1 == registros->recNo())
                             return;
                         // Mudar de linha grava a edição pendente; recusada ou com erro, a linha fica
                         // e a grade volta para ela quando o clique ou a tecla terminar.
                         Protegido([&] { registros->vaiPara(atual.row() + 1); });
                         // The move was refused and the record stayed put; the queued call
                         // restores the selection after the view finishes handling the click or
                         // key, which would otherwise override it.
                         if (atual.row() + 1 != registros->recNo())
                             QMetaObject::invokeMethod(
                                 grade, [posicionaGrade] { posicionaGrade(true); }, Qt::QueuedConnection);
                     });
    // Aligns the grid with the record that is current when the grid is linked.
    sincronizaGrade();
    return modelo;
}

} // namespace ui
