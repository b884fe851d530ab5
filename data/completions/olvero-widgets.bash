# bash completion for olvero-widgets. The tool's own --help is the source of truth: the words
# typed so far choose the subcommand whose help is read, and an option whose help lists its
# values ({small,medium,large}) completes to them.

_olvero_widgets_help() {
  "$1" "${@:2}" --help 2>/dev/null
}

_olvero_widgets() {
  local cur prev tool
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  tool=${COMP_WORDS[0]}

  # The subcommands named so far: the words that are not options nor their values.
  local -a path=()
  local i word help
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    [[ $word == -* ]] && continue
    help=$(_olvero_widgets_help "$tool" "${path[@]}")
    if grep -qiE "^  $word( |$)" <<<"$(sed -n '/^[A-Za-z]*[Ss][Uu][Bb][Cc][Oo][Mm][Mm][Aa][Nn][Dd][Ss]:/,/^$/p' <<<"$help")"; then
      path+=("$word")
    fi
  done
  help=$(_olvero_widgets_help "$tool" "${path[@]}")

  if [[ $prev == -* ]]; then
    local line values
    line=$(grep -E "^ +(-[A-Za-z],)?$prev[ ,]" <<<"$help" | head -n 1)
    if [[ $line =~ \{([^}]*)\} ]]; then
      # A mapping's help shows name->value: the name is what is typed.
      values=$(sed -E 's/->[^,]*//g; s/,/ /g' <<<"${BASH_REMATCH[1]}")
      mapfile -t COMPREPLY < <(compgen -W "$values" -- "$cur")
      return
    fi
    case $prev in
      -o | --output | --entry | --data-file) mapfile -t COMPREPLY < <(compgen -f -- "$cur"); return ;;
    esac
    if [[ $line =~ (TEXT|FLOAT|INT|UINT|TIME) ]]; then return; fi
  fi

  local words
  if [[ $cur == -* ]]; then
    words=$(grep -oE '^ +(-[A-Za-z],)?--[A-Za-z0-9-]+' <<<"$help" | sed -E 's/^ +//; s/^-[A-Za-z],//')
  else
    words=$(sed -n '/^[A-Za-z]*[Ss][Uu][Bb][Cc][Oo][Mm][Mm][Aa][Nn][Dd][Ss]:/,/^$/p' <<<"$help" |
      grep -oE '^  [A-Za-z][A-Za-z0-9-]*')
  fi
  mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
  if ((${#COMPREPLY[@]} == 0)) && [[ $cur != -* ]]; then
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
  fi
}

complete -F _olvero_widgets olvero-widgets
