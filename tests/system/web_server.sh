#!/bin/bash
# Answers one HTTP request on standard input as a remote system's web server would, with nothing of the stand-ins.
read -r _ target _ || exit 0
while read -r header && [[ $header != $'\r' ]]; do :; done

status='200 OK'
case $target in
/qzsysapi/itembindings)
    body='<allbindings><binding id="far" sysexpert="sim"/></allbindings>'
    ;;
/qzsysapi/itemdefs\?items=far\&*)
    body='<definitions><item id="far"><group id="reading" caption="Reading">
          <property id="level" caption="Level" sysattr="33554432" type="int"/></group></item></definitions>'
    ;;
*) status='404 Not Found' body= ;;
esac
printf 'HTTP/1.0 %s\r\nContent-Length: %s\r\n\r\n%s' "$status" "${#body}" "$body"
