#pragma once
// O que os testes das telas de movimento e de compras repetem: o banco novo com a interação roteirizada,
// digitar num campo e o roteiro de uma tela aninhada.
#include "BancoTeste.h"
#include "InteracaoTeste.h"
#include "common/Sessao.h"
#include "db/Conversao.h"

#include <QDialog>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

// Banco novo, sessão limpa e a data de hoje fixada; encerra() desfaz.
struct AmbienteTela
{
    InteracaoTeste* i = nullptr;
    std::unique_ptr<BancoTeste> banco;

    void inicia(const QDate& hoje)
    {
        i = &InteracaoTeste::Instala();
        sessao::Reinicia();
        db::FixaAgora(QDateTime(hoje, QTime(9, 0)));
        banco = std::make_unique<BancoTeste>();
    }
    void encerra()
    {
        banco.reset();
        db::FixaAgora({});
    }
};

// Digita no campo (no lugar do que havia) e tecla Enter.
inline void Digita(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
}

// Roteiro de uma tela aninhada; as verificações dentro dele valem como as do teste.
template <class Tela, class F> std::function<int(QDialog&)> Roteiro(F f)
{
    return [f](QDialog& d) {
        f(static_cast<Tela&>(d));
        return 0;
    };
}
