#pragma once
// Grade de dados: um modelo Qt sobre Registros e a ligação da grade com a linha atual.
#include "db/Registros.h"

#include <QAbstractTableModel>
#include <functional>

class QTableView;

namespace ui {

struct ColunaGrade
{
    ColunaGrade(QString c, QString t = {}, int l = 0, std::function<QString(const QVariant&)> f = {},
                Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
        : campo(std::move(c)), titulo(std::move(t)), largura(l), formato(std::move(f)), alinhamento(a)
    {
    }
    QString campo;
    QString titulo;                                  // vazio: o nome do campo
    int largura = 0;                                 // pixels (0: a da grade)
    std::function<QString(const QVariant&)> formato; // vazio: texto padrão
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
};

class ModeloRegistros : public QAbstractTableModel
{
    Q_OBJECT
public:
    ModeloRegistros(db::Registros* registros, QList<ColunaGrade> colunas, QObject* parent = nullptr);
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    const QList<ColunaGrade>& colunas() const { return m_colunas; }

private:
    db::Registros* m_registros;
    QList<ColunaGrade> m_colunas;
};

// Liga a grade (somente leitura, seleção de uma linha) aos registros: a linha selecionada
// é a linha atual, nos dois sentidos. Sem colunas, mostra todos os campos.
ModeloRegistros* LigaGrade(QTableView* grade, db::Registros* registros, const QList<ColunaGrade>& colunas = {});

} // namespace ui
