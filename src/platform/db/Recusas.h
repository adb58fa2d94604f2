#pragma once
// As recusas do banco ao gravar um registro, numa frase em português que nomeia o campo pela legenda que a tela
// mostra para ele, com o texto do motor depois, como detalhe. O tipo vem do SQLCODE (mais firme que o texto); a
// coluna, do texto do motor.
#include "Erros.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

// A legenda de cada coluna (o rótulo da caixa ligada a ela), pelo nome da coluna em maiúsculas.
using Legendas = QHash<QString, QString>;

enum class Motivo {
    Nenhum,      // não é recusa de valores (conexão, conflito, disco...)
    Vazio,       // nulo numa coluna NOT NULL
    Repetido,    // chave primária ou índice único
    Longo,       // texto maior que a coluna
    Referencia,  // chave estrangeira sem o registro a que se refere
    Dependentes, // registro de que outros dependem, excluído ou com a chave mudada
};

struct RecusaLida
{
    Motivo motivo = Motivo::Nenhum;
    QStringList colunas; // as que o motor nomeia (nenhuma no texto longo)
    int esperado = 0, obtido = 0; // no texto longo: o tamanho da coluna e o do valor, como o motor conta
};

RecusaLida LeRecusa(int codigo, const QString& motor);

// Um texto que a gravação mandou ao banco: o motor não diz qual texto ficou longo demais.
struct TextoGravado
{
    QString coluna;
    QString texto;
};

// A frase da recusa com o detalhe do motor; vazia quando o erro não é recusa de valores (ou já é a frase).
// Coluna sem legenda é nomeada pelo nome dela.
QString FraseDaRecusa(const ErroBanco& erro, const Legendas& legendas, const QList<TextoGravado>& textos = {});

// Roda a gravação: uma recusa de valores sobe como RecusaDoBanco, com a frase; os outros erros, como vieram.
void TraduzRecusas(const Legendas& legendas, const std::function<void()>& gravacao,
                   const QList<TextoGravado>& textos = {});

} // namespace db
