#pragma once
// Os comandos do menu e dos botões de figura, cada um com o seu portão de acesso.
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

enum class Portao
{
    Nenhum,        // aberto a todo usuário logado
    Bit,           // o bit do comando na máscara do usuário, ou de quem confirmar
    Master,        // sempre pede a confirmação de um usuário master
    MasterSenhas,  // como Master, e zera também AcessoConfirmado
    Esvaziar,      // sempre pede a confirmação de um usuário com o bit 1
};

struct ItemMenu
{
    QString menu;     // título do menu ("&1-Arquivos")
    QString item;     // texto do item, como guardado (brancos no fim incluídos)
    Portao portao;
    int bit;
    QString alvo;     // a tela ou ação que o comando abre (chave dos abridores)
    bool separadorAntes = false;
    bool separadorDepois = false;
};

struct BotaoFigura
{
    QString nome;     // Image3 ... Image9
    Portao portao;
    int bit;
    QString alvo;
};

QList<ItemMenu> ItensDoMenu();
QList<BotaoFigura> BotoesDeFigura();

// Abridores das telas já construídas: cria a tela, mostra-a modal e a libera.
// Um alvo sem abridor é um comando presente mas desabilitado.
QHash<QString, std::function<void()>> AbridoresDeTelas();

// Telas que nenhum item do menu nem botão abre: impressora, leitor serial e ajuda, cada uma com o seu comando.
QHash<QString, std::function<void()>> AbridoresSemMenu();
