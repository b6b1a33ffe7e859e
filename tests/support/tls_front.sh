#!/bin/bash
# Usage: tls_front.sh ADDRESS PLAIN_PORT CERTIFIED_NAME CONTROL_PORT
#
# The Linux half of TlsFront. It makes an authority and a certificate in the current folder, passes TLS connections on
# to the plain port, reports its own port to the control port, and ends when that connection is closed.
set -u
address=$1 plain_port=$2 name=$3 control_port=$4
exec </dev/null &>/dev/null

certify() {
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 "$@"
}
certify -subj "/CN=Test authority $$" -keyout authority.key -out authority.pem
certify -subj "/CN=$name" -keyout server.key -out server.pem -CA authority.pem -CAkey authority.key \
    -addext "subjectAltName=DNS:$name" -addext basicConstraints=CA:FALSE -addext extendedKeyUsage=serverAuth

exec {log}< <(exec socat -d -d "OPENSSL-LISTEN:0,bind=$address,fork,verify=0,cert=server.pem,key=server.key" \
    "TCP:$address:$plain_port" 2>&1)
server=$!
trap 'kill "$server"' EXIT

port=0
while read -r -u "$log" line; do
    if [[ $line == *"listening on"* ]]; then
        port=${line##*:}
        break
    fi
done
cat <&"$log" &

exec {control}<>"/dev/tcp/$address/$control_port"
printf 'GET %s HTTP/1.0\r\n\r\n' "$port" >&"$control"
read -r -u "$control"
