#pragma once
// Gravação de um registro que várias estações alteram: cada campo mudado só é gravado onde ainda tem o valor que a
// tela leu. Quando outra estação (ou um lançamento) o mudou desde a leitura, ou excluiu a linha, nada é gravado e
// sobe RegistroMudou, com a frase que nomeia o campo pela legenda da tela e diz o que ele tem agora.
#include "Banco.h"
#include "Recusas.h"

#include <QHash>
#include <QList>
#include <QVariant>
#include <functional>
#include <optional>

namespace db {

// Um campo que a gravação muda.
struct Mudanca
{
    QString coluna;
    QVariant lido; // o valor que a tela leu
    QVariant novo;
    // O valor como a tela o mostra, para a frase (sem: o texto padrão, TextoPadrao).
    std::function<QString(const QVariant&)> mostra = {};
    bool sigiloso = false; // a senha: a frase não mostra o valor
    bool confere = true;   // falso: o valor lido não se conhece (um blob lido só quando pedido, que não foi)
};

// Um campo mudado por outro, para a frase: a legenda e o que tem agora (nada: valor que não se mostra).
struct CampoMudado
{
    QString legenda;
    std::optional<QString> agora;
};

// A frase do conflito; sem campos, a linha excluída.
QString TextoRegistroMudou(const QList<CampoMudado>& campos);

class RegistroMudou : public Recusa
{
public:
    RegistroMudou(const QString& texto, bool excluido, QStringList colunas, QHash<QString, QVariant> agora)
        : Recusa(texto), m_excluido(excluido), m_colunas(std::move(colunas)), m_agora(std::move(agora))
    {
    }
    bool excluido() const { return m_excluido; }
    // As colunas que outro mudou (das que esta gravação mudaria).
    const QStringList& colunas() const { return m_colunas; }
    // A linha como o banco a tem agora, por coluna em maiúsculas (vazia quando excluída).
    const QHash<QString, QVariant>& agora() const { return m_agora; }

private:
    bool m_excluido;
    QStringList m_colunas;
    QHash<QString, QVariant> m_agora;
};

// O conflito, pela linha lida agora ('agora' vazio: excluída): os campos das mudanças cujo valor no banco não é o
// lido, com as legendas da tela.
RegistroMudou ConflitoDe(const QList<Mudanca>& mudancas, const std::optional<QHash<QString, QVariant>>& agora,
                         const Legendas& legendas);

// Grava as mudanças na linha de 'tabela' que 'onde' acha ("ID = ?", com 'chave' nos parâmetros; vazio: a tabela de
// uma linha só) e só onde cada coluna mudada ainda tem o valor lido: a conferência é do banco, na mesma instrução.
// Nenhuma linha tocada: a linha é lida na mesma transação e sobe RegistroMudou. Fora de uma transação, ganha a sua
// (repetida quando outra estação trava a linha). Devolve as linhas tocadas.
int AlteraComoLido(const QSqlDatabase& banco, const QString& tabela, const QString& onde, const QVariantList& chave,
                   const QList<Mudanca>& mudancas, const Legendas& legendas);

} // namespace db
