<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en">
<context>
    <name>kotowaza-data</name>
    <message>
        <source>usage: kotowaza-data questions encode PLAIN.csv OUT
       kotowaza-data questions decode FILE
       kotowaza-data results export FILE
       kotowaza-data results check FILE
       kotowaza-data report INSTALL --student N [--levels 1-3,5] --pdf OUT.pdf
       kotowaza-data worksheet INSTALL --groups 1,3 --mode 1..5 --pdf OUT.pdf
       kotowaza-data install DIR [--site-code N --site-name S] [--data-root PATH]
                             [--list-conditional]
       kotowaza-data roster import LIST.csv DATA_ROOT | export DATA_ROOT
       kotowaza-data key new DATA_ROOT --to FOLDER
Every command takes --help.
</source>
        <translation>使い方: kotowaza-data questions encode PLAIN.csv OUT
        kotowaza-data questions decode FILE
        kotowaza-data results export FILE
        kotowaza-data results check FILE
        kotowaza-data report INSTALL --student N [--levels 1-3,5] --pdf OUT.pdf
        kotowaza-data worksheet INSTALL --groups 1,3 --mode 1..5 --pdf OUT.pdf
        kotowaza-data install DIR [--site-code N --site-name S] [--data-root PATH]
                              [--list-conditional]
        kotowaza-data roster import LIST.csv DATA_ROOT | export DATA_ROOT
        kotowaza-data key new DATA_ROOT --to FOLDER
どのコマンドも --help で説明を表示します。
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data install DIR --site-code 01234 --site-name NAME [--school-year-month 4]
                             [--list-conditional] [--data-root PATH] [--key-to FOLDER]
       kotowaza-data install DIR --data-root PATH
Makes a new installation in DIR, which must be empty or missing: the program folder
DIR/kotowaza with the program and the question file, the program menu
DIR/起動/プログラムメニューc.exe, and DIR/パスデータ.txt.
Without --data-root, or when PATH is missing or empty, it also makes a new data root
(DIR/データ, or PATH on the classroom's shared drive) with 共通データ.txt for the site,
a roster with 先生 alone, the criteria table, the sound folder, the folder for the results
and a new teacher's key, written into FOLDER (a USB stick) or else DIR/キー, whose hash the
data root keeps. --list-conditional lists the roster's students whose listed
is conditional (item 3 of 共通データ.txt is then 1; without it they stay hidden).
When PATH already is a data root, the installation is one more station on it and nothing
in PATH changes. Exits with 2, leaving nothing behind, when it cannot make the installation.
</source>
        <translation>使い方: kotowaza-data install DIR --site-code 01234 --site-name 校名 [--school-year-month 4]
                              [--list-conditional] [--data-root PATH] [--key-to FOLDER]
        kotowaza-data install DIR --data-root PATH
空の、またはまだないフォルダ DIR に新しいインストールを作ります: プログラムと問題ファイルの
入ったプログラムフォルダ DIR/kotowaza、プログラムメニュー DIR/起動/プログラムメニューc.exe、
DIR/パスデータ.txt。
--data-root がないとき、または PATH がないか空のときは、新しいデータフォルダ(DIR/データ、
または教室の共有ドライブの PATH)も作ります: 学校の 共通データ.txt、先生だけの名簿、
合格基準の表、音フォルダ、成績のフォルダ、新しい先生のキー(FOLDER、たとえば USB メモリに、
なければ DIR/キー に書き、データフォルダにはそのハッシュだけを残します)。
--list-conditional を付けると、名簿で listed が conditional の生徒も一覧に出します
(共通データ.txt の3番目の項目が 1 になります。付けないとその生徒は表示されません)。
PATH がすでにデータフォルダのときは、そこを使う端末を1台増やすだけで、PATH の中は
何も変えません。インストールを作れないときは何も残さず、終了コード 2 で終わります。
</translation>
    </message>
    <message>
        <source>The program, the menu and the files new installations are made from are taken
from the first of these places that has the program:</source>
        <translation>プログラム、メニューと、新しいインストールの元になるファイルは、次の場所のうち
プログラムがある最初の場所から取ります:</translation>
    </message>
    <message>
        <source>  %1, %2 and %3%4</source>
        <translation>  %1、%2、%3%4</translation>
    </message>
    <message>
        <source> (found)</source>
        <translation> (見つかりました)</translation>
    </message>
    <message>
        <source>program folder: %1</source>
        <translation>プログラムフォルダ: %1</translation>
    </message>
    <message>
        <source>data root: %1 (%2)</source>
        <translation>データフォルダ: %1 (%2)</translation>
    </message>
    <message>
        <source>new</source>
        <translation>新規</translation>
    </message>
    <message>
        <source>shared</source>
        <translation>共有</translation>
    </message>
    <message>
        <source>kotowaza-data install: %1</source>
        <translation>kotowaza-data install: %1</translation>
    </message>
    <message>
        <source>%1 must not hold a double quote or a line break</source>
        <translation>%1 に二重引用符や改行は使えません</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; has characters that code page 932 cannot write</source>
        <translation>%1「%2」には Shift-JIS(コードページ 932)で書けない文字があります</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>フォルダ %1 を作れません</translation>
    </message>
    <message>
        <source>cannot make the folder %1/%2</source>
        <translation>フォルダ %1/%2 を作れません</translation>
    </message>
    <message>
        <source>one installation folder only, not also %1</source>
        <translation>インストールフォルダは1つだけです(%1 は余分です)</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 が2回指定されています</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 には値が必要です</translation>
    </message>
    <message>
        <source>--site-code must be five digits other than 00000, not &quot;%1&quot;</source>
        <translation>--site-code は 00000 以外の5桁の数字にしてください(「%1」は使えません)</translation>
    </message>
    <message>
        <source>--site-name must not be empty</source>
        <translation>--site-name を空にはできません</translation>
    </message>
    <message>
        <source>--school-year-month must be a month 1..12, not &quot;%1&quot;</source>
        <translation>--school-year-month は 1〜12 の月にしてください(「%1」は使えません)</translation>
    </message>
    <message>
        <source>--data-root must not be empty</source>
        <translation>--data-root を空にはできません</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>知らないオプションです: %1</translation>
    </message>
    <message>
        <source>the installation folder is missing</source>
        <translation>インストールフォルダが指定されていません</translation>
    </message>
    <message>
        <source>the bundled file %1 is missing (install works from the files the package installs, or from a finished build)</source>
        <translation>元になるファイル %1 がありません(install はパッケージがインストールしたファイルか、ビルドを終えたビルドフォルダから作ります)</translation>
    </message>
    <message>
        <source>%1 is not empty: an existing installation is never overwritten</source>
        <translation>%1 は空ではありません: すでにあるインストールを上書きすることはありません</translation>
    </message>
    <message>
        <source>%1 is no data root (it has no %2) and is not empty</source>
        <translation>%1 はデータフォルダではなく(%2 がありません)、空でもありません</translation>
    </message>
    <message>
        <source>a new data root needs --site-code and --site-name</source>
        <translation>新しいデータフォルダには --site-code と --site-name が必要です</translation>
    </message>
    <message>
        <source>%1 is a data root already and keeps its settings: leave out --site-code, --site-name, --school-year-month and --list-conditional</source>
        <translation>%1 はすでにデータフォルダで、その設定は変えません: --site-code、--site-name、--school-year-month、--list-conditional は付けないでください</translation>
    </message>
    <message>
        <source>usage: kotowaza-data roster import LIST.csv DATA_ROOT
       kotowaza-data roster export DATA_ROOT
Each command takes --help.
</source>
        <translation>使い方: kotowaza-data roster import LIST.csv DATA_ROOT
        kotowaza-data roster export DATA_ROOT
どちらも --help で説明を表示します。
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data roster import LIST.csv DATA_ROOT
Replaces 新名簿.txt in DATA_ROOT with the students of LIST.csv, a UTF-8 CSV (with or
without a byte order mark) whose first line is number,name,birth_year,listed,note1,note2
(the notes may be left out). number: 1..5000, each once; name: at most 20 characters;
birth_year: four digits; listed: yes, no or conditional. Every line is checked first:
when any is refused, each is reported with its line number, the roster stays as it was
and the exit code is 1. Without a line named 先生 the roster's 先生 is kept. A roster that
cannot be read is replaced all the same, after saying what is wrong with it. Results
stay keyed by student number: a student left out keeps his or her records.
</source>
        <translation>使い方: kotowaza-data roster import LIST.csv DATA_ROOT
DATA_ROOT の 新名簿.txt を LIST.csv の生徒で置き換えます。LIST.csv は UTF-8 の CSV
(BOM はあってもなくても可)で、1行目は number,name,birth_year,listed,note1,note2 です
(note は省略可)。number: 1〜5000、それぞれ1回だけ。name: 20文字まで。
birth_year: 4桁の年。listed: yes、no、conditional のどれか。まず全部の行を調べ、
受け付けない行があれば行番号と一緒にすべて表示し、名簿は変えずに終了コード 1 で
終わります。先生という行がなければ、今の名簿の先生を残します。読めない名簿は、どこが
おかしいかを表示してから置き換えます。成績は番号で記録されて
いるので、名簿から外した生徒の成績も残ります。
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data roster export DATA_ROOT
Prints 新名簿.txt of DATA_ROOT as the CSV that roster import reads, so the
list can be edited in a spreadsheet and imported again.
</source>
        <translation>使い方: kotowaza-data roster export DATA_ROOT
DATA_ROOT の 新名簿.txt を、roster import が読む形の CSV で出力します。
表計算ソフトで直して、もう一度 import できます。
</translation>
    </message>
    <message>
        <source>kotowaza-data: %1 is no data root: it has no %2</source>
        <translation>kotowaza-data: %1 はデータフォルダではありません: %2 がありません</translation>
    </message>
    <message>
        <source>%1 %2 listed conditional and stay off the student list: item 3 of %3 (ConditionalListing) is 0.
Set it to 1 to list them (a new data root gets it from kotowaza-data install --list-conditional).</source>
        <translation>listed が conditional の生徒が %1%2。%3 の3番目の項目(ConditionalListing)が 0 なので、
この生徒は名前の一覧に出ません。出すにはこの項目を 1 にしてください(新しいデータフォルダなら kotowaza-data install --list-conditional で 1 になります)。</translation>
    </message>
    <message>
        <source>student is</source>
        <translation>人います</translation>
    </message>
    <message>
        <source>students are</source>
        <translation>人います</translation>
    </message>
    <message>
        <source>kotowaza-data: %1: %2</source>
        <translation>kotowaza-data: %1: %2</translation>
    </message>
    <message>
        <source>%1 line %2: %3</source>
        <translation>%1 %2行目: %3</translation>
    </message>
    <message>
        <source>%1 %2 refused; %3 is unchanged</source>
        <translation>%1%2を受け付けませんでした。%3 は変えていません</translation>
    </message>
    <message>
        <source>line</source>
        <translation>行</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>行</translation>
    </message>
    <message>
        <source>%1: %2 lines written%3</source>
        <translation>%1: %2行を書きました%3</translation>
    </message>
    <message>
        <source>%1: the old roster&apos;s mode %3 did not let it be read (%2), so the new one has the default mode %4 instead</source>
        <translation>%1: 前の名簿はモード %3 で読めない状態だった(%2)ので、新しい名簿にはそのモードを引き継がず、既定のモード %4 にしました</translation>
    </message>
    <message>
        <source>, 先生 kept</source>
        <translation>(先生は残しました)</translation>
    </message>
    <message>
        <source>%1 %2 removed; their records are kept</source>
        <translation>%1%2を名簿から外しました。成績は残っています</translation>
    </message>
    <message>
        <source>student</source>
        <translation>人</translation>
    </message>
    <message>
        <source>students</source>
        <translation>人</translation>
    </message>
    <message>
        <source>kotowaza-data: %1</source>
        <translation>kotowaza-data: %1</translation>
    </message>
    <message>
        <source>kotowaza-data: </source>
        <translation>kotowaza-data: </translation>
    </message>
    <message>
        <source>not UTF-8 text (save the list as CSV UTF-8)</source>
        <translation>UTF-8 のテキストではありません(名簿は「CSV UTF-8」で保存してください)</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is longer than %3 characters</source>
        <translation>%1「%2」が %3 文字より長いです</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; holds a double quote</source>
        <translation>%1「%2」に二重引用符があります</translation>
    </message>
    <message>
        <source>%1 holds a line break</source>
        <translation>%1 に改行があります</translation>
    </message>
    <message>
        <source>the first line must be the header number,name,birth_year,listed,note1,note2 (the notes may be left out)</source>
        <translation>1行目は見出し number,name,birth_year,listed,note1,note2 にしてください(note は省略可)</translation>
    </message>
    <message>
        <source>a quoted value has no closing quote</source>
        <translation>引用符で始まる値が閉じていません</translation>
    </message>
    <message>
        <source>more values than the header names</source>
        <translation>値が見出しの数より多いです</translation>
    </message>
    <message>
        <source>number missing</source>
        <translation>number がありません</translation>
    </message>
    <message>
        <source>number &quot;%1&quot; is not a whole number from 1 to %2</source>
        <translation>number「%1」が 1〜%2 の整数ではありません</translation>
    </message>
    <message>
        <source>number %1 is already used on line %2</source>
        <translation>number %1 は %2 行目ですでに使われています</translation>
    </message>
    <message>
        <source>name missing</source>
        <translation>name がありません</translation>
    </message>
    <message>
        <source>name has only blanks (spaces or full-width spaces)</source>
        <translation>name が空白（半角または全角のスペース）だけです</translation>
    </message>
    <message>
        <source>birth year &quot;%1&quot; is not a four-digit year</source>
        <translation>birth_year「%1」が4桁の年ではありません</translation>
    </message>
    <message>
        <source>listed &quot;%1&quot; is not yes, no or conditional</source>
        <translation>listed「%1」が yes、no、conditional のどれでもありません</translation>
    </message>
    <message>
        <source>number %1 belongs to 先生, who is kept from the current roster</source>
        <translation>number %1 は今の名簿から残す先生の番号です</translation>
    </message>
    <message>
        <source>line %1: status %2 (not listed) is written as no</source>
        <translation>%1 行目: 状態 %2 (一覧に出ない)は no として書き出します</translation>
    </message>
    <message>
        <source>one installation only: %1</source>
        <translation>インストールは1つだけです: %1</translation>
    </message>
    <message>
        <source>no installation given</source>
        <translation>インストールが指定されていません</translation>
    </message>
    <message>
        <source>no %1 given</source>
        <translation>%1 が指定されていません</translation>
    </message>
    <message>
        <source>%1 must be 1..%2, as in 1-3,5: %3</source>
        <translation>%1 は 1-3,5 のように 1〜%2 で指定してください: %3</translation>
    </message>
    <message>
        <source>%1 holds no %2</source>
        <translation>%1 に %2 がありません</translation>
    </message>
    <message>
        <source>usage: kotowaza-data questions encode PLAIN.csv OUT
       kotowaza-data questions decode FILE
Each command takes --help.
</source>
        <translation>使い方: kotowaza-data questions encode PLAIN.csv OUT
        kotowaza-data questions decode FILE
どちらも --help で説明を表示します。
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data questions encode PLAIN.csv OUT
Scrambles a UTF-8 CSV into a question file in code page 932 (the program reads
ことわざ２vv.ccc in its folder). One proverb a line: group, sort key of part A, sort key
of part B, part A, part B, question text. No quoting; fields hold no commas.
</source>
        <translation>使い方: kotowaza-data questions encode PLAIN.csv OUT
UTF-8 の CSV を、Shift-JIS(コードページ 932)の暗号化した問題ファイルにします(プログラムは
自分のフォルダの ことわざ２vv.ccc を読みます)。1行に1つのことわざ: グループ、前半の並べ替えキー、
後半の並べ替えキー、前半、後半、問題文。引用符は使わず、項目にカンマは入れられません。
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data questions decode FILE
Prints the lines of a question file (such as ことわざ２vv.ccc) as UTF-8 CSV.
</source>
        <translation>使い方: kotowaza-data questions decode FILE
問題ファイル(ことわざ２vv.ccc など)の行を UTF-8 の CSV で出力します。
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data results export FILE
       kotowaza-data results check FILE
</source>
        <translation>使い方: kotowaza-data results export FILE
        kotowaza-data results check FILE
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data results export FILE
Prints every whole record of the results file FILE (成績累積データ.dat) in file order as
UTF-8 CSV: record,date,time,student,level,result,site. Dates are yyyy/MM/dd, times H:mm:ss
rounded to the nearest second, site codes without their trailing spaces. A date or time
that is no valid value is left empty.
</source>
        <translation>使い方: kotowaza-data results export FILE
成績ファイル FILE(成績累積データ.dat)の完全なレコードをすべて、ファイルの順に UTF-8 の CSV で
出力します: record,date,time,student,level,result,site。日付は yyyy/MM/dd、時刻は秒に丸めた
H:mm:ss、学校コードは後ろの空白を除きます。正しい値でない日付や時刻は空にします。
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data results check FILE
Counts the records of the results file FILE, reports a trailing partial record and lists
every record the program would refuse to load (student number outside 0..5000, level
outside 0..35). Exits with 1 when there is such a record.
</source>
        <translation>使い方: kotowaza-data results check FILE
成績ファイル FILE のレコードを数え、末尾の途中までのレコードを知らせ、プログラムが読み込みを
拒むレコード(生徒番号が 0〜5000 の外、レベルが 0〜35 の外)をすべて表示します。
そのようなレコードがあると終了コード 1 で終わります。
</translation>
    </message>
    <message>
        <source>kotowaza-data: %1: %2
</source>
        <translation>kotowaza-data: %1: %2
</translation>
    </message>
    <message>
        <source>%1: %2 records
</source>
        <translation>%1: %2 件のレコード
</translation>
    </message>
    <message>
        <source>%1: a trailing partial record of %2 bytes (ignored by the program)
</source>
        <translation>%1: 末尾に %2 バイトの途中までのレコードがあります(プログラムは無視します)
</translation>
    </message>
    <message>
        <source>record %1: student %2 outside 0..%3
</source>
        <translation>レコード %1: 生徒番号 %2 が 0〜%3 の外です
</translation>
    </message>
    <message>
        <source>record %1: level %2 outside 0..%3
</source>
        <translation>レコード %1: レベル %2 が 0〜%3 の外です
</translation>
    </message>
    <message>
        <source>%1: %2 records the program would refuse to load
</source>
        <translation>%1: プログラムが読み込みを拒むレコードが %2 件あります
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data report INSTALL --student N [--student M ...] [--levels 1-3,5] --pdf OUT.pdf
</source>
        <translation>使い方: kotowaza-data report INSTALL --student N [--student M ...] [--levels 1-3,5] --pdf OUT.pdf
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data report INSTALL --student N [--student M ...] [--levels 1-3,5] --pdf OUT.pdf
Writes the student reports of the installation INSTALL (the folder that holds パスデータ.txt)
into one PDF, laid out as the printer prints them: A4 portrait, three levels to a page, each
student from a new page. --student takes a student number of the roster, or 'all' for every
listed student in roster order. --levels takes levels and ranges of levels (default 1-3).
The school's figures cover the whole school; points are ranked by their total.
--pdf - writes the PDF to standard output. An existing OUT.pdf is replaced only by a
complete document; a link, device or folder there is refused.
</source>
        <translation>使い方: kotowaza-data report INSTALL --student N [--student M ...] [--levels 1-3,5] --pdf OUT.pdf
インストール INSTALL(パスデータ.txt のあるフォルダ)の個人成績表を、プリンタで印刷するのと同じ
配置で1つの PDF に書きます: A4 縦、1ページに3レベル、生徒ごとに新しいページ。--student には
名簿の生徒番号、または名簿の順で一覧に出る全員を表す 'all' を指定します。--levels にはレベルと
レベルの範囲を指定します(省略時 1-3)。塾全体の数字は全体から、ポイントは合計の順位です。
--pdf - を指定すると PDF を標準出力に書きます。今ある OUT.pdf は、最後まで書けた文書でだけ
置き換えます。そこがリンク、デバイス、フォルダのときは書きません。
</translation>
    </message>
    <message>
        <source>cannot read the results file</source>
        <translation>成績ファイルを読めません</translation>
    </message>
    <message>
        <source>no student %1 in the roster</source>
        <translation>名簿に生徒 %1 がいません</translation>
    </message>
    <message>
        <source>usage: kotowaza-data worksheet INSTALL --groups 1,3 --mode 1..5 [--no-shuffle] [--answer-page] [--seed N] --pdf OUT.pdf
</source>
        <translation>使い方: kotowaza-data worksheet INSTALL --groups 1,3 --mode 1..5 [--no-shuffle] [--answer-page] [--seed N] --pdf OUT.pdf
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data worksheet INSTALL --groups 1,3 --mode 1..5 [--no-shuffle] [--answer-page] [--seed N] --pdf OUT.pdf
Writes a worksheet of the installation INSTALL (the folder that holds パスデータ.txt) into a PDF,
as the printer prints it: A4 portrait, 15 proverbs of the groups, in a ruled table.
--groups takes groups 1..8 and ranges of them (1-3,5). --mode is what the sheet leaves blank:
  1 すべて印刷  2 問題一カ所  3 問題二カ所  4 ことわざ部分を一つ消す  5 ことわざ部分を二つ消す
The proverbs are shuffled unless --no-shuffle is given. The shuffle and the blanks follow
--seed; without it a seed is chosen and printed, so that the same sheet can be made again.
--answer-page prints the answers on a key page of their own after the student's page, which
then holds the question columns only (modes 2..5).
--pdf - writes the PDF to standard output. An existing OUT.pdf is replaced only by a
complete document; a link, device or folder there is refused.
</source>
        <translation>使い方: kotowaza-data worksheet INSTALL --groups 1,3 --mode 1..5 [--no-shuffle] [--answer-page] [--seed N] --pdf OUT.pdf
インストール INSTALL(パスデータ.txt のあるフォルダ)のプリントを、プリンタで印刷するのと同じ形で
PDF に書きます: A4 縦、選んだグループのことわざ 15 個の罫線つきの表。
--groups にはグループ 1〜8 とその範囲(1-3,5)を指定します。--mode は空欄にするところです:
  1 すべて印刷  2 問題一カ所  3 問題二カ所  4 ことわざ部分を一つ消す  5 ことわざ部分を二つ消す
--no-shuffle を付けなければことわざを並べ替えます。並べ替えと空欄は --seed に従います。
付けないときは seed を選んで表示するので、同じプリントをもう一度作れます。
--answer-page を付けると、答えを生徒のページの後ろの解答ページにまとめ、生徒のページには
問題の列だけを印刷します(mode 2〜5)。
--pdf - を指定すると PDF を標準出力に書きます。今ある OUT.pdf は、最後まで書けた文書でだけ
置き換えます。そこがリンク、デバイス、フォルダのときは書きません。
</translation>
    </message>
    <message>
        <source>--mode must be 1..%1: %2</source>
        <translation>--mode は 1〜%1 にしてください: %2</translation>
    </message>
    <message>
        <source>--seed must be a whole number from 0: %1</source>
        <translation>--seed は 0 以上の整数にしてください: %1</translation>
    </message>
    <message>
        <source>%1 holds the invisible or control character U+%2</source>
        <translation>%1 に見えない文字か制御文字 U+%2 があります</translation>
    </message>
    <message>
        <source>kotowaza-data: cannot write to standard output: %1</source>
        <translation>kotowaza-data: 標準出力に書けません: %1</translation>
    </message>
    <message>
        <source>kotowaza-data: cannot write the CSV to standard output: %1</source>
        <translation>kotowaza-data: CSV を標準出力に書けません: %1</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 を読めません: %2</translation>
    </message>
    <message>
        <source>kotowaza-data: the current roster cannot be read, so the list replaces it whole (先生 too, unless the list has that line):
%1</source>
        <translation>kotowaza-data: 今の名簿が読めないので、一覧で名簿を全部置き換えます(一覧に先生の行がなければ先生も消えます):
%1</translation>
    </message>
    <message>
        <source>kotowaza-data: cannot write the PDF to standard output: %1</source>
        <translation>kotowaza-data: PDF を標準出力に書けません: %1</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 が2回指定されています</translation>
    </message>
    <message>
        <source>the roster lists no students: there is no report to write</source>
        <translation>名簿に一覧に出る生徒がいないので、書く成績表がありません</translation>
    </message>
    <message>
        <source>Exit codes: 0 done; 1 input refused: a file the command reads holds what it cannot take
(named with its line or record; nothing is written); 2 usage or environment: the command
line is wrong, or a file or folder is missing, cannot be read or written, or is not what
the command needs.
</source>
        <translation>終了コード: 0 完了。1 入力を受け付けない: コマンドが読むファイルに受け付けられない内容がある
(ファイルと行またはレコードを示します。何も書きません)。2 使い方または環境: コマンドラインが
正しくないか、ファイルやフォルダーがない、読めない、書けない、またはコマンドに合わない。
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data key new DATA_ROOT --to FOLDER
Each command takes --help.
</source>
        <translation>使い方: kotowaza-data key new DATA_ROOT --to FOLDER
どのコマンドも --help で説明を表示します。
</translation>
    </message>
    <message>
        <source>usage: kotowaza-data key new DATA_ROOT --to FOLDER
Writes a new teacher's key, keypass.txt with a random token, into FOLDER (a USB stick,
say; made when missing) and keeps only a salted hash of it in DATA_ROOT (keyhash.txt).
From then on this key alone opens the teacher screens on every station of DATA_ROOT: the
key made before it no longer does. Run it again when the key is lost.
</source>
        <translation>使い方: kotowaza-data key new DATA_ROOT --to FOLDER
新しい先生のキー(乱数の合い言葉を書いた keypass.txt)を FOLDER(たとえば USB メモリ。
なければ作ります)に書き、DATA_ROOT にはそのソルト付きハッシュ(keyhash.txt)だけを残します。
これからは DATA_ROOT を使うどの端末でも、このキーだけが先生の画面を開きます。前に作った
キーはもう使えません。キーをなくしたときも、これでもう一度作ってください。
</translation>
    </message>
    <message>
        <source>the teacher's key: %1</source>
        <translation>先生のキー: %1</translation>
    </message>
    <message>
        <source>its hash is kept in %1; the key made before no longer opens the teacher screens</source>
        <translation>ハッシュは %1 にあります。前に作ったキーではもう先生の画面は開きません</translation>
    </message>
    <message>
        <source>Move the key to a USB stick and delete it from this station: until then anyone at this station can open the teacher screens. (kotowaza-data key new %1 --to STICK makes a new key on the stick, and the one here stops working.)</source>
        <translation>キーを USB メモリに移し、この端末からは消してください。それまではこの端末のだれでも先生の画面を開けます。(kotowaza-data key new %1 --to USBメモリ でUSB メモリに新しいキーを作ると、ここにあるキーは使えなくなります。)</translation>
    </message>
    <message>
        <source>--key-to must not be empty</source>
        <translation>--key-to を空にはできません</translation>
    </message>
    <message>
        <source>%1 is a data root already and keeps its key: leave out --key-to (kotowaza-data key new makes a new key)</source>
        <translation>%1 はすでにデータフォルダで、キーもそのままです: --key-to は付けないでください(新しいキーは kotowaza-data key new で作ります)</translation>
    </message>
    <message>
        <source>the teacher's key is the shared data root's: the key panel first looks in %1 (kotowaza-data key new %2 --to FOLDER makes a new key)</source>
        <translation>先生のキーは共有データフォルダのものです: キーの画面はまず %1 を探します(kotowaza-data key new %2 --to フォルダ で新しいキーを作れます)</translation>
    </message>
    <message>
        <source>the folder typed there</source>
        <translation>そこに入力したフォルダ</translation>
    </message>
</context>
</TS>
